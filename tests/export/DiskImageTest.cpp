#include "export/DiskImage.h"

#include <gtest/gtest.h>
#include <map>

namespace zorp {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Program(size_t length, uint8_t seed)
{
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 13);
    return bytes;
}

uint8_t At(const Bytes& image, int track, int sector, size_t byte) { return image.at(SectorOffset(track, sector) + byte); }

// A plain reader, as a drive reads the disk: the directory chain from the BAM, each file's chain from its entry.
struct ReadFile {
    std::string name;
    Bytes bytes;
    int blocks = 0;
    std::vector<std::pair<int, int>> sectors;
};
std::vector<ReadFile> ReadDirectory(const Bytes& image)
{
    std::vector<ReadFile> files;
    int track = At(image, 18, 0, 0), sector = At(image, 18, 0, 1);
    for (int guard = 0; track != 0 && guard < 19; ++guard) {
        for (size_t e = 0; e < 8; ++e) {
            const size_t entry = SectorOffset(track, sector) + e * 32;
            if (image[entry + 2] == 0)
                continue;
            ReadFile file;
            for (size_t i = 0; i < 16 && image[entry + 5 + i] != 0xA0; ++i)
                file.name += static_cast<char>(image[entry + 5 + i]);
            file.blocks = image[entry + 30] | image[entry + 31] << 8;
            int t = image[entry + 3], s = image[entry + 4];
            while (t != 0 && file.sectors.size() < 700) {
                file.sectors.push_back({t, s});
                const int nextTrack = At(image, t, s, 0), nextSector = At(image, t, s, 1);
                const size_t used = nextTrack == 0 ? static_cast<size_t>(nextSector) - 1 : 254;
                const size_t offset = SectorOffset(t, s) + 2;
                file.bytes.insert(file.bytes.end(), image.begin() + static_cast<long>(offset), image.begin() + static_cast<long>(offset + used));
                t = nextTrack;
                s = nextSector;
            }
            files.push_back(file);
        }
        const int nextTrack = At(image, track, sector, 0), nextSector = At(image, track, sector, 1);
        track = nextTrack;
        sector = nextSector;
    }
    return files;
}

int FreeInBam(const Bytes& image)
{
    int free = 0;
    for (int track = 1; track <= 35; ++track)
        if (track != 18)
            free += At(image, 18, 0, 4 * static_cast<size_t>(track));
    return free;
}

TEST(DiskImageTest, TrackZonesAndOffsets)
{
    EXPECT_EQ(SectorOffset(1, 0), 0u);
    EXPECT_EQ(SectorOffset(18, 0), 0x16500u);  // the BAM, where every D64 has it
    EXPECT_EQ(SectorOffset(35, 16) + 256, DiskImageSize);
    EXPECT_EQ(SectorsOnTrack(17), 21);
    EXPECT_EQ(SectorsOnTrack(18), 19);
    EXPECT_EQ(SectorsOnTrack(30), 18);
    EXPECT_EQ(SectorsOnTrack(31), 17);
}

TEST(DiskImageTest, EmptyDiskHasTheStandardBamAndAnEndedDirectory)
{
    const DiskImageResult disk = MakeDiskImage("my work", {});
    ASSERT_TRUE(disk.ok());
    ASSERT_EQ(disk.image.size(), DiskImageSize);
    const size_t bam = SectorOffset(18, 0);
    EXPECT_EQ(Bytes(disk.image.begin() + bam, disk.image.begin() + bam + 4), (Bytes{18, 1, 0x41, 0x00}));
    EXPECT_EQ(Bytes(disk.image.begin() + bam + 4, disk.image.begin() + bam + 8), (Bytes{21, 0xFF, 0xFF, 0x1F}));  // track 1 all free
    EXPECT_EQ(Bytes(disk.image.begin() + bam + 72, disk.image.begin() + bam + 76), (Bytes{17, 0xFC, 0xFF, 0x07}));  // track 18: BAM, 1 dir sector
    EXPECT_EQ(Bytes(disk.image.begin() + bam + 140, disk.image.begin() + bam + 144), (Bytes{17, 0xFF, 0xFF, 0x01}));  // track 35
    EXPECT_EQ(FreeInBam(disk.image), DiskFreeBlocks);
    const std::string name(disk.image.begin() + bam + 0x90, disk.image.begin() + bam + 0xAB);
    EXPECT_EQ(name, "MY WORK\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0ZP\xA0" "2A\xA0\xA0\xA0\xA0");
    EXPECT_EQ(At(disk.image, 18, 1, 0), 0);
    EXPECT_EQ(At(disk.image, 18, 1, 1), 0xFF);
    EXPECT_TRUE(ReadDirectory(disk.image).empty());
}

TEST(DiskImageTest, FileChainsAndEntriesReadBackByteForByte)
{
    struct Row {
        const char* name;
        std::vector<size_t> lengths;
    };
    const std::vector<Row> rows = {
        {"one sector exactly", {254}},
        {"one byte into a second sector", {255}},
        {"a track's worth and more: the chain moves to track 19", {21 * 254 + 100}},
        {"nine files: the directory goes on to sector 4", {2, 300, 2, 700, 40, 2, 9, 1000, 3000}},
        {"a 64K program", {65538}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<DiskFile> files;
        int blocks = 0;
        for (size_t i = 0; i < row.lengths.size(); ++i) {
            files.push_back({"prog" + std::to_string(i), Program(row.lengths[i], static_cast<uint8_t>(i))});
            blocks += DiskBlocks(row.lengths[i]);
        }
        const DiskImageResult disk = MakeDiskImage("d", files);
        ASSERT_TRUE(disk.ok()) << disk.error;
        const std::vector<ReadFile> read = ReadDirectory(disk.image);
        ASSERT_EQ(read.size(), files.size());
        std::map<std::pair<int, int>, int> owners;
        for (size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(read[i].name, "PROG" + std::to_string(i));
            EXPECT_EQ(read[i].bytes, files[i].bytes);
            EXPECT_EQ(read[i].blocks, DiskBlocks(files[i].bytes.size()));
            EXPECT_EQ(static_cast<int>(read[i].sectors.size()), read[i].blocks);
            for (const auto& at : read[i].sectors) {
                EXPECT_NE(at.first, 18) << "a file on the directory track";
                EXPECT_EQ(owners[at]++, 0) << "sector " << at.first << "/" << at.second << " used twice";
                const int bit = At(disk.image, 18, 0, 4 * static_cast<size_t>(at.first) + 1 + static_cast<size_t>(at.second / 8)) >> (at.second % 8) & 1;
                EXPECT_EQ(bit, 0) << "sector " << at.first << "/" << at.second << " used but free in the BAM";
            }
        }
        EXPECT_EQ(FreeInBam(disk.image), DiskFreeBlocks - blocks);
        EXPECT_EQ(read.front().sectors.front(), (std::pair<int, int>{17, 0}));
        if (read.front().sectors.size() > 1) {
            EXPECT_EQ(read.front().sectors[1], (std::pair<int, int>{17, 10}));  // the drive's interleave
        }
        if (files.size() > 8) {
            EXPECT_EQ(At(disk.image, 18, 1, 0) << 8 | At(disk.image, 18, 1, 1), 18 << 8 | 4);
        }
    }
}

TEST(DiskImageTest, NamesBecomePetsciiAndUnique)
{
    struct Row {
        std::string name, petscii;
    };
    const std::vector<Row> rows = {
        {"Hero", "HERO"},
        {"walk cycle 2", "WALK CYCLE 2"},
        {"a\"b,c:d*e?f=g", "A-B-C-D-E-F-G"},
        {"\xC3\xA9t\xC3\xA9", "--T--"},
        {"a name longer than sixteen", "A NAME LONGER TH"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PetsciiName(row.name), row.petscii);
    }
    const DiskImageResult disk = MakeDiskImage("d", {{"hero", {1, 8}}, {"Hero", {1, 8}}, {"a name longer than sixteen", {1, 8}},
                                                     {"a name longer than sixteen!", {1, 8}}, {"", {1, 8}}});
    ASSERT_TRUE(disk.ok());
    std::vector<std::string> names;
    for (const ReadFile& file : ReadDirectory(disk.image))
        names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<std::string>{"HERO", "HERO 2", "A NAME LONGER TH", "A NAME LONGER 2", "PROGRAM"}));
}

TEST(DiskImageTest, WhatDoesNotFitIsRefused)
{
    const size_t full = static_cast<size_t>(DiskFreeBlocks) * 254;
    EXPECT_TRUE(MakeDiskImage("d", {{"full", Program(full, 1)}}).ok());
    const DiskImageResult over = MakeDiskImage("d", {{"a", Program(full - 254, 1)}, {"b", Program(255, 2)}});
    EXPECT_FALSE(over.ok());
    EXPECT_TRUE(over.image.empty());
    EXPECT_EQ(over.error, "The programs take 665 blocks; a disk holds 664. Nothing was saved.");
    const DiskImageResult many = MakeDiskImage("d", std::vector<DiskFile>(145, DiskFile{"x", {1, 8}}));
    EXPECT_FALSE(many.ok());
    EXPECT_EQ(many.error, "A disk's directory holds 144 files, not 145.");
}

}  // namespace
}  // namespace zorp
