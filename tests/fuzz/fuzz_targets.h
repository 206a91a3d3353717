// The bodies of the fuzz targets that read outside input, shared by the libFuzzer programs
// (tests/fuzz/*_fuzz.cpp) and the native test that replays the kept corpus
// (tests/fuzz/corpus/<target>/). Each aborts when an invariant of its reader does not hold.
#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Any bytes as a decoded package directory, and as a whole package file read by OpenPackage.
void PackageDirectory(const uint8_t* data, size_t size);
// Any bytes as a settings file: read, written to, read back.
void SettingsFileReader(const uint8_t* data, size_t size);
// Any bytes as setup.ini: the start-up keys and the installation proposals.
void SetupDescription(const uint8_t* data, size_t size);
// Any bytes as a task line of every kind.
void TaskLine(const uint8_t* data, size_t size);

}  // namespace fuzz
