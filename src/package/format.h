// The package and block format in one place: the byte layout of the trailer, the directory records
// and the block header, and the rules the installer's reader and the builder's writer share.
// docs/package-format.md describes the same bytes with the same field names.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "text/text.h"

namespace package {

// --- Numbers ---------------------------------------------------------------------------------
// Every integer of a package is 32 bits, little-endian. Sizes and offsets are signed: packages,
// entries and blocks stay below 2 GiB, and no size or offset may reach this value.
constexpr int64_t kMaxPackageBytes = 0x7FFFFFFF;

// --- Where the product package lies ------------------------------------------------------------
// Inside the setup package as this entry, or, in a split setup, beside the setup program under
// SplitPackageName of its file name.
constexpr const char* kProductPackageEntry = "setup.pck";
// The setup program's file name with every ".exe" (in lower case; other cases stay) made ".pkj".
// A name without ".exe" has no split package name: it is returned unchanged.
inline std::string SplitPackageName(const std::string& setup_file_name) {
  return text::ReplaceAll(setup_file_name, ".exe", ".pkj");
}

// Reads p[0, 4) and nothing else.
inline uint32_t Load32(const uint8_t* p) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
#else
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
#endif
}

// Writes p[0, 4) and nothing else.
inline void Store32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

// Stored bytes (of a file entry or of the directory) are the raw bytes when their length equals
// the decoded size, and one block otherwise. A block is therefore only worth writing when it is
// strictly smaller than the bytes it holds.
inline bool IsStoredRaw(int64_t size, int64_t stored_size) { return stored_size == size; }

// Raw bytes move between files in pieces of at most this many bytes, so that a large entry never
// needs its whole size in memory (extraction, and the builder's copy of raw files).
constexpr uint32_t kCopyChunk = 1u << 20;

// --- Trailer ---------------------------------------------------------------------------------
// The last 16 bytes of a file that carries a package. The stored directory lies right before it.
constexpr uint32_t kTrailerSize = 16;
constexpr uint32_t kTrailerDirectorySizeAt = 0;        // length of the decoded directory
constexpr uint32_t kTrailerDirectoryStoredSizeAt = 4;  // its length as stored before the trailer
constexpr uint32_t kTrailerDataOffsetAt = 8;           // file offset of the data area
constexpr uint32_t kTrailerSignatureAt = 12;
constexpr uint8_t kTrailerSignature[4] = {'P', 'a', 'c', 'k'};

struct Trailer {
  int32_t directory_size = 0;
  int32_t directory_stored_size = 0;
  int32_t data_offset = 0;
};

// Reads the trailer from bytes[0, kTrailerSize) and never beyond. False, with `trailer`
// unchanged, when the bytes do not end in "Pack". The fields are taken as they are: whether
// they fit the file is the reader's question.
inline bool ParseTrailer(const uint8_t* bytes, Trailer& trailer) {
  if (std::memcmp(bytes + kTrailerSignatureAt, kTrailerSignature, sizeof kTrailerSignature) != 0) return false;
  trailer.directory_size = int32_t(Load32(bytes + kTrailerDirectorySizeAt));
  trailer.directory_stored_size = int32_t(Load32(bytes + kTrailerDirectoryStoredSizeAt));
  trailer.data_offset = int32_t(Load32(bytes + kTrailerDataOffsetAt));
  return true;
}

// Writes the whole trailer, signature included, to bytes[0, kTrailerSize).
inline void WriteTrailer(const Trailer& trailer, uint8_t* bytes) {
  Store32(bytes + kTrailerDirectorySizeAt, uint32_t(trailer.directory_size));
  Store32(bytes + kTrailerDirectoryStoredSizeAt, uint32_t(trailer.directory_stored_size));
  Store32(bytes + kTrailerDataOffsetAt, uint32_t(trailer.data_offset));
  std::memcpy(bytes + kTrailerSignatureAt, kTrailerSignature, sizeof kTrailerSignature);
}

// --- Signed programs ---------------------------------------------------------------------------
// Signing a program (Authenticode) appends a certificate table after everything else, the package
// included, and names it in the PE header's security data directory, whose address is a file
// offset. The package then ends right before that table, apart from up to 7 zero bytes with which
// the signing tool brings the table to an 8-byte boundary. A table that does not end the file is
// not taken: the package's trailer must then be the file's last bytes as usual.
constexpr uint32_t kPeHeaderOffsetAt = 0x3C;   // in the DOS header: where "PE\0\0" stands
constexpr uint32_t kPeSignatureSize = 4;
constexpr uint32_t kCoffHeaderSize = 20;
constexpr uint32_t kCoffOptionalHeaderSizeAt = 16;  // in the COFF header
constexpr uint16_t kPe32Magic = 0x10B, kPe32PlusMagic = 0x20B;
constexpr uint32_t kPe32DirectoryCountAt = 92, kPe32PlusDirectoryCountAt = 108;  // in the optional header
constexpr uint32_t kSecurityDirectory = 4;           // index of the certificate table's directory
constexpr uint32_t kDataDirectorySize = 8;           // address, then size
constexpr uint32_t kCertificateAlignment = 8;
// What is read of a program's start to find its PE headers: e_lfanew must point into it.
constexpr uint32_t kPeHeadersReadSize = 4096;

// Where in `head` (a program's first `head_size` bytes) the entry of the security data directory
// lies, when `head` holds PE headers that have one; 0 otherwise. Never reads outside `head`.
inline uint32_t SecurityDirectoryAt(const uint8_t* head, uint32_t head_size) {
  if (head_size < kPeHeaderOffsetAt + 4 || head[0] != 'M' || head[1] != 'Z') return 0;
  const uint32_t pe = Load32(head + kPeHeaderOffsetAt);
  const uint32_t optional = pe + kPeSignatureSize + kCoffHeaderSize;
  if (pe > head_size || head_size - pe < kPeSignatureSize + kCoffHeaderSize + 2 ||
      std::memcmp(head + pe, "PE\0\0", kPeSignatureSize) != 0)
    return 0;
  const uint32_t optional_size = uint32_t(head[pe + 4 + kCoffOptionalHeaderSizeAt]) |
                                 uint32_t(head[pe + 4 + kCoffOptionalHeaderSizeAt + 1]) << 8;
  if (optional_size > head_size - optional) return 0;
  const uint16_t magic = uint16_t(head[optional] | head[optional + 1] << 8);
  uint32_t count_at = 0;
  if (magic == kPe32Magic) count_at = kPe32DirectoryCountAt;
  else if (magic == kPe32PlusMagic) count_at = kPe32PlusDirectoryCountAt;
  else return 0;
  const uint32_t entry_at = count_at + 4 + kSecurityDirectory * kDataDirectorySize;
  if (optional_size < entry_at + kDataDirectorySize || Load32(head + optional + count_at) <= kSecurityDirectory)
    return 0;
  return optional + entry_at;
}

// The file offset where the certificate table of a signed program starts, when `head` (the first
// `head_size` bytes of a file of `file_size` bytes) holds PE headers whose security directory
// names a table that ends the file; -1 otherwise. Never reads outside head[0, head_size).
inline int64_t CertificateTableStart(const uint8_t* head, uint32_t head_size, int64_t file_size) {
  const uint32_t entry = SecurityDirectoryAt(head, head_size);
  if (entry == 0) return -1;
  const int64_t start = Load32(head + entry);
  const int64_t size = Load32(head + entry + 4);
  if (start == 0 || size == 0 || start + size != file_size) return -1;
  return start;
}

// --- Directory -------------------------------------------------------------------------------
// The decoded directory: a 32-bit entry count, then that many records back to back. A record is
// the entry's name with a zero byte, then eight 32-bit fields in this order.
constexpr uint32_t kDirectoryCountSize = 4;
// Directories larger than this are treated as damage rather than allocated.
constexpr uint32_t kMaxDirectorySize = 256u << 20;

constexpr uint32_t kEntryKindAt = 0;  // offsets from the byte after the name's zero byte
constexpr uint32_t kEntrySizeAt = 4;
constexpr uint32_t kEntryStoredSizeAt = 8;
constexpr uint32_t kEntryDataOffsetAt = 12;
constexpr uint32_t kEntryCreatedAt = 16;  // FILETIME: low word, then high word
constexpr uint32_t kEntryWrittenAt = 24;
constexpr uint32_t kEntryFieldsSize = 32;
constexpr uint32_t kEntryFixedSize = 1 + kEntryFieldsSize;  // the name's zero byte and the fields

enum EntryKind : int32_t { kFolderEntry = 0, kFileEntry = 1 };

struct PackageEntry {
  std::string name;         // relative to the target folder, "\" between levels
  int32_t kind = 0;         // EntryKind; extraction skips other values
  int32_t size = 0;         // decoded size of a file
  int32_t stored_size = 0;  // bytes in the data area (IsStoredRaw tells raw from block)
  int32_t data_offset = 0;  // file offset of the stored bytes; informative, readers go in order
  platform::FileTime created;
  platform::FileTime written;
};

// Reads a record's fixed fields from fields[0, kEntryFieldsSize), the bytes right after the
// name's zero byte, and never beyond; the entry's name is left as it is.
inline void ReadEntryFields(const uint8_t* fields, PackageEntry& entry) {
  entry.kind = int32_t(Load32(fields + kEntryKindAt));
  entry.size = int32_t(Load32(fields + kEntrySizeAt));
  entry.stored_size = int32_t(Load32(fields + kEntryStoredSizeAt));
  entry.data_offset = int32_t(Load32(fields + kEntryDataOffsetAt));
  entry.created = {Load32(fields + kEntryCreatedAt), Load32(fields + kEntryCreatedAt + 4)};
  entry.written = {Load32(fields + kEntryWrittenAt), Load32(fields + kEntryWrittenAt + 4)};
}

// Writes a record's fixed fields to fields[0, kEntryFieldsSize).
inline void WriteEntryFields(const PackageEntry& entry, uint8_t* fields) {
  Store32(fields + kEntryKindAt, uint32_t(entry.kind));
  Store32(fields + kEntrySizeAt, uint32_t(entry.size));
  Store32(fields + kEntryStoredSizeAt, uint32_t(entry.stored_size));
  Store32(fields + kEntryDataOffsetAt, uint32_t(entry.data_offset));
  Store32(fields + kEntryCreatedAt, entry.created.low);
  Store32(fields + kEntryCreatedAt + 4, entry.created.high);
  Store32(fields + kEntryWrittenAt, entry.written.low);
  Store32(fields + kEntryWrittenAt + 4, entry.written.high);
}

// Reads the record that starts at directory[at] into `entry` and moves `at` past it. Never reads
// outside directory[at, size). False, with `at` unchanged, when the name has no zero byte before
// `size` or the fixed fields run past it.
inline bool ReadEntryRecord(const uint8_t* directory, uint32_t size, uint32_t& at, PackageEntry& entry) {
  if (at >= size) return false;
  const void* zero = std::memchr(directory + at, 0, size - at);
  if (!zero) return false;
  const uint32_t name_length = uint32_t(static_cast<const uint8_t*>(zero) - (directory + at));
  if (size - at - name_length < kEntryFixedSize) return false;
  entry.name.assign(reinterpret_cast<const char*>(directory + at), name_length);
  ReadEntryFields(directory + at + name_length + 1, entry);
  at += name_length + kEntryFixedSize;
  return true;
}

// Appends the whole record of `entry`: its name, the zero byte, the fixed fields.
inline void AppendEntryRecord(const PackageEntry& entry, std::vector<uint8_t>& directory) {
  directory.insert(directory.end(), entry.name.begin(), entry.name.end());
  directory.push_back(0);
  const size_t fields = directory.size();
  directory.resize(fields + kEntryFieldsSize);
  WriteEntryFields(entry, directory.data() + fields);
}

// --- Blocks ----------------------------------------------------------------------------------
// A block: a 10-byte header, then the code stream in whole 32-bit little-endian words.
constexpr uint32_t kBlockHeaderSize = 10;
constexpr uint32_t kBlockSignatureAt = 0;
constexpr uint32_t kBlockDecodedSizeAt = 2;
constexpr uint32_t kBlockChecksumAt = 6;  // BlockChecksum of the decoded bytes, or 0 for none
constexpr uint8_t kBlockSignature[2] = {'J', 'C'};
// The decoder writes whole 8-byte groups: its destination holds the decoded size plus this slack.
constexpr uint32_t kBlockSlack = 8;

struct BlockHeader {
  uint32_t decoded_size = 0;
  uint32_t checksum = 0;
};

// Reads the header of the block in block[0, block_size), never beyond block[0, kBlockHeaderSize).
// False, with `header` unchanged, for a null block, one shorter than its header, or one that does
// not start with "JC".
inline bool ParseBlockHeader(const uint8_t* block, uint32_t block_size, BlockHeader& header) {
  if (!block || block_size < kBlockHeaderSize ||
      std::memcmp(block + kBlockSignatureAt, kBlockSignature, sizeof kBlockSignature) != 0)
    return false;
  header.decoded_size = Load32(block + kBlockDecodedSizeAt);
  header.checksum = Load32(block + kBlockChecksumAt);
  return true;
}

// Writes the whole header, signature included, to bytes[0, kBlockHeaderSize).
inline void WriteBlockHeader(const BlockHeader& header, uint8_t* bytes) {
  std::memcpy(bytes + kBlockSignatureAt, kBlockSignature, sizeof kBlockSignature);
  Store32(bytes + kBlockDecodedSizeAt, header.decoded_size);
  Store32(bytes + kBlockChecksumAt, header.checksum);
}

// The decoder's state at the start of a code stream, and the limits of its codes.
constexpr uint32_t kInitialIndexWidth = 8;
constexpr uint32_t kMaxIndexWidth = 31;  // an index-width code outside 1..31 is damage
constexpr uint32_t kInitialLastDistance = 1;
constexpr uint32_t kRawRunPiece = 256;  // a raw run moves pieces of this many 8-bit bytes

// The length of a long match with an explicit distance is its coded gamma number plus this
// bonus: 4 below distance 128, then 0, 1 from 639, 2 from 14335, 3 from 65536. The encoder
// subtracts it and the decoder adds it back; the arithmetic form keeps the decoder's hot loop
// free of branches.
inline uint32_t LengthBonus(uint32_t distance) {
  return 4 * (distance < 128) + (distance >= 639) + (distance >= 14335) + (distance >= 65536);
}

}  // namespace package
