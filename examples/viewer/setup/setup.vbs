' Runs at the end of the installation: leaves a note in the program folder.
Set fs = CreateObject("Scripting.FileSystemObject")
Set note = fs.CreateTextFile(krProgDir & "installed.txt", True)
note.WriteLine "Installed into " & krProgDir
note.WriteLine "Start menu: " & krStartMenuDir
note.WriteLine "Product: " & krGUID
note.Close
