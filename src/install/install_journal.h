// What the product's files changed on the machine, kept so that a failed installation can be
// undone: files it created, files it replaced (each moved aside in its own folder before its
// replacement was written) and folders it created. Paths are in the installer's form ("\").
#pragma once
#include <string>
#include <vector>

namespace install {

class InstallJournal {
 public:
  // Before a file is created at `path`: an existing file is moved aside; a missing one is noted as
  // new. False when an existing file cannot be moved aside: it must then not be written.
  bool BeforeCreate(const std::string& path);
  // A folder level was created.
  void FolderCreated(const std::string& folder);

  // Puts things back: created files deleted, replaced files back under their names, created
  // folders removed, deepest first (a folder that is not empty stays).
  void Undo();
  // Keeps the installation: the moved-aside copies are deleted.
  void Commit();

 private:
  struct Replaced {
    std::string path;
    std::string aside;
  };
  std::vector<std::string> created_files_;
  std::vector<Replaced> replaced_;
  std::vector<std::string> created_folders_;
};

}  // namespace install
