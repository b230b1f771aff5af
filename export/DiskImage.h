// A standard 35-track 1541 disk image (.d64) holding programs: the BAM and the directory on track 18, each file a
// chain of sectors, laid out as the drive's own DOS lays them (nearest tracks to the directory first, sector
// interleave 10 for files and 3 for the directory).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

constexpr int DiskTracks = 35;
constexpr int DirectoryTrack = 18;
constexpr size_t DiskSectorSize = 256;
constexpr size_t DiskImageSize = 683 * DiskSectorSize;  // 174848 bytes
constexpr int DiskFreeBlocks = 664;                      // every sector but track 18's
constexpr int DiskDirectoryEntries = 144;                // 18 directory sectors of 8 entries
constexpr size_t DiskNameLength = 16;

// Sectors on a track (1..35): 21, 19, 18 or 17 by zone.
int SectorsOnTrack(int track);
// Where track/sector starts in the image.
size_t SectorOffset(int track, int sector);

// A name in PETSCII as the directory holds it, at most 16 bytes: letters in upper case (the C64's start-up
// character set shows them as capitals), digits, space and the punctuation a file name may hold; the characters
// a DOS command reads as a pattern or separator (" , : * ? = and the like), and anything else, become '-'.
std::string PetsciiName(const std::string& name);

struct DiskFile {
    std::string name;            // the work's name for it; made PETSCII and unique on the disk
    std::vector<uint8_t> bytes;  // the whole .prg, load address first
};

struct DiskImageResult {
    std::vector<uint8_t> image;  // DiskImageSize bytes, or empty when refused
    std::string error;           // why the files do not fit
    bool ok() const { return error.empty(); }
};

// Blocks (sectors) a file of that length takes on the disk: 254 bytes of data a sector, at least one.
int DiskBlocks(size_t length);

// The image with one PRG entry per file, in order. Names that come out the same get " 2", " 3", ... at their end.
// Refused, with a message, when there are more files than the directory holds or more blocks than the disk has.
DiskImageResult MakeDiskImage(const std::string& diskName, const std::vector<DiskFile>& files);

}  // namespace zorp
