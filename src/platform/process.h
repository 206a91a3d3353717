// Starting programs: the one way every part of the installer runs another program. Windows only.
#pragma once
#include <string>

#include "platform/handles_win32.h"

namespace platform {

enum class WaitMode { kNoWait, kWait };

struct StartedProgram {
  bool started = false;      // a process was created, or the shell accepted the file
  bool has_exit_code = false;
  unsigned long exit_code = 0;
};

// Starts `program` with `parameters` in `working_folder`. The command line is the program path
// in double quotes (unchanged when it already begins with a quote), then, when the parameters
// are not empty, one blank and the parameters. The program gets normal priority and a normally
// shown window. When no process can be created, the file is opened through the shell ("Open";
// working folder: the program's own folder when none is given). With kWait the call returns
// when the program has ended, without a time limit, and reports its exit code when it has one.
StartedProgram StartProgram(const std::string& program, const std::string& parameters,
                            const std::string& working_folder, WaitMode wait);

// A program started beside the installer and held so that it can be stopped later. Letting
// go of it closes the process handle and leaves the program running.
struct HeldProgram {
  UniqueKernelHandle process;
};
HeldProgram StartHeldProgram(const std::string& program, const std::string& parameters,
                             const std::string& working_folder);
// Ends the held program when it still runs (exit code -1) and lets go of it. True when it was
// stopped; a program never started or already ended is left alone.
bool StopHeldProgram(HeldProgram& held);

}  // namespace platform
