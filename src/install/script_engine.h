// The script engine: one Script Control object from start-up to exit, which runs the setup's
// own VBScript or JScript file at the end of the installation. Windows only.
#pragma once
#include <string>

#include "install/script_text.h"

namespace install {

// Initialises COM and creates the engine; the engine stays absent when the Script Control is
// not available.
void CreateScriptEngine();
// Releases the engine and uninitialises COM.
void ReleaseScriptEngine();
// Reads the file, puts the constant prologue in front and hands the text to the engine, which
// compiles it and runs its global code (stopped after 20 seconds). True when the script was
// handed over; false for a missing file, another extension or an absent engine.
bool RunSetupScript(const std::string& path, const ScriptConstants& constants);

}  // namespace install
