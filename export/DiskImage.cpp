#include "export/DiskImage.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace zorp {

namespace {

constexpr uint8_t Padding = 0xA0;  // a shifted space: fills names and the ID field
constexpr uint8_t ClosedPrg = 0x82;
constexpr int FileInterleave = 10;
constexpr int DirectoryInterleave = 3;
constexpr size_t BytesPerBlock = 254;

// The free-sector map while the files are laid down.
class Allocation {
public:
    Allocation()
    {
        for (int track = 1; track <= DiskTracks; ++track)
            free_[static_cast<size_t>(track)].assign(static_cast<size_t>(SectorsOnTrack(track)), true);
        free_[DirectoryTrack].assign(free_[DirectoryTrack].size(), false);
    }
    bool isFree(int track, int sector) const { return free_[static_cast<size_t>(track)][static_cast<size_t>(sector)]; }
    void take(int track, int sector) { free_[static_cast<size_t>(track)][static_cast<size_t>(sector)] = false; }
    int freeOn(int track) const
    {
        const auto& sectors = free_[static_cast<size_t>(track)];
        return static_cast<int>(std::count(sectors.begin(), sectors.end(), true));
    }

    // The next sector of a file: on the same track `interleave` sectors on (or the next free one after that),
    // otherwise on the nearest track to the directory that has room. A fresh file starts with `track` 0.
    std::pair<int, int> next(int track, int sector)
    {
        if (track != 0 && freeOn(track) > 0) {
            const int count = SectorsOnTrack(track);
            for (int step = 0; step < count; ++step) {
                const int candidate = (sector + FileInterleave + step) % count;
                if (isFree(track, candidate)) {
                    take(track, candidate);
                    return {track, candidate};
                }
            }
        }
        for (int distance = 1; distance < DiskTracks; ++distance)
            for (const int candidate : {DirectoryTrack - distance, DirectoryTrack + distance})
                if (candidate >= 1 && candidate <= DiskTracks && freeOn(candidate) > 0)
                    for (int s = 0; s < SectorsOnTrack(candidate); ++s)
                        if (isFree(candidate, s)) {
                            take(candidate, s);
                            return {candidate, s};
                        }
        return {0, 0};  // not reached: the blocks were counted first
    }

private:
    std::array<std::vector<bool>, DiskTracks + 1> free_;
};

// The directory's sectors in the order the drive chains them: 1, 4, 7, ... on track 18.
std::vector<int> DirectorySectors()
{
    std::vector<int> order;
    const int count = SectorsOnTrack(DirectoryTrack);
    std::vector<bool> used(static_cast<size_t>(count), false);
    used[0] = true;  // the BAM
    int sector = 1;
    while (static_cast<int>(order.size()) < count - 1) {
        while (used[static_cast<size_t>(sector)])
            sector = sector % (count - 1) + 1;
        used[static_cast<size_t>(sector)] = true;
        order.push_back(sector);
        sector = (sector + DirectoryInterleave - 1) % (count - 1) + 1;
    }
    return order;
}

void PutName(std::vector<uint8_t>& image, size_t at, const std::string& name)
{
    for (size_t i = 0; i < DiskNameLength; ++i)
        image[at + i] = i < name.size() ? static_cast<uint8_t>(name[i]) : Padding;
}

// The names on the disk: PETSCII, and no two alike.
std::vector<std::string> UniqueNames(const std::vector<DiskFile>& files)
{
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (const DiskFile& file : files) {
        std::string base = PetsciiName(file.name);
        if (base.empty())
            base = "PROGRAM";
        std::string name = base;
        for (int number = 2; taken.count(name) != 0; ++number) {
            const std::string suffix = " " + std::to_string(number);
            std::string cut = base.substr(0, std::min(base.size(), DiskNameLength - suffix.size()));
            while (!cut.empty() && cut.back() == ' ')
                cut.pop_back();
            name = cut + suffix;
        }
        taken.insert(name);
        names.push_back(name);
    }
    return names;
}

}  // namespace

int SectorsOnTrack(int track)
{
    if (track <= 17)
        return 21;
    if (track <= 24)
        return 19;
    if (track <= 30)
        return 18;
    return 17;
}

size_t SectorOffset(int track, int sector)
{
    size_t sectors = 0;
    for (int t = 1; t < track; ++t)
        sectors += static_cast<size_t>(SectorsOnTrack(t));
    return (sectors + static_cast<size_t>(sector)) * DiskSectorSize;
}

std::string PetsciiName(const std::string& name)
{
    std::string petscii;
    for (const char c : name) {
        if (petscii.size() == DiskNameLength)
            break;
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z')
            petscii += static_cast<char>(u - 'a' + 'A');
        else if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || std::string_view(" !#$%&'()+-./;<>@[]").find(c) != std::string_view::npos)
            petscii += c;
        else
            petscii += '-';
    }
    return petscii;
}

int DiskBlocks(size_t length)
{
    return std::max(1, static_cast<int>((length + BytesPerBlock - 1) / BytesPerBlock));
}

DiskImageResult MakeDiskImage(const std::string& diskName, const std::vector<DiskFile>& files)
{
    DiskImageResult result;
    if (files.size() > static_cast<size_t>(DiskDirectoryEntries)) {
        result.error = "A disk's directory holds " + std::to_string(DiskDirectoryEntries) + " files, not " +
                       std::to_string(files.size()) + ".";
        return result;
    }
    int blocks = 0;
    for (const DiskFile& file : files)
        blocks += DiskBlocks(file.bytes.size());
    if (blocks > DiskFreeBlocks) {
        result.error = "The programs take " + std::to_string(blocks) + " blocks; a disk holds " +
                       std::to_string(DiskFreeBlocks) + ". Nothing was saved.";
        return result;
    }

    std::vector<uint8_t>& image = result.image;
    image.assign(DiskImageSize, 0x00);
    Allocation allocation;
    const std::vector<int> directory = DirectorySectors();
    const std::vector<std::string> names = UniqueNames(files);

    // The files' sector chains: two bytes of link (the last sector: 0 and the index of its last byte), then data.
    std::vector<std::pair<int, int>> starts;
    for (const DiskFile& file : files) {
        std::pair<int, int> at = allocation.next(0, 0);
        starts.push_back(at);
        size_t done = 0;
        for (;;) {
            const size_t offset = SectorOffset(at.first, at.second);
            const size_t chunk = std::min(BytesPerBlock, file.bytes.size() - done);
            std::copy_n(file.bytes.begin() + static_cast<std::ptrdiff_t>(done), chunk, image.begin() + static_cast<std::ptrdiff_t>(offset + 2));
            done += chunk;
            if (done == file.bytes.size()) {
                image[offset] = 0;
                image[offset + 1] = static_cast<uint8_t>(chunk + 1);
                break;
            }
            at = allocation.next(at.first, at.second);
            image[offset] = static_cast<uint8_t>(at.first);
            image[offset + 1] = static_cast<uint8_t>(at.second);
        }
    }

    // The directory: 8 entries a sector; the first two bytes of a sector link to the next one.
    const size_t sectorsUsed = std::max<size_t>(1, (files.size() + 7) / 8);
    for (size_t d = 0; d < sectorsUsed; ++d) {
        const size_t offset = SectorOffset(DirectoryTrack, directory[d]);
        const bool last = d + 1 == sectorsUsed;
        image[offset] = last ? 0 : static_cast<uint8_t>(DirectoryTrack);
        image[offset + 1] = last ? 0xFF : static_cast<uint8_t>(directory[d + 1]);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const size_t entry = SectorOffset(DirectoryTrack, directory[i / 8]) + (i % 8) * 32;
        image[entry + 2] = ClosedPrg;
        image[entry + 3] = static_cast<uint8_t>(starts[i].first);
        image[entry + 4] = static_cast<uint8_t>(starts[i].second);
        PutName(image, entry + 5, names[i]);
        const int size = DiskBlocks(files[i].bytes.size());
        image[entry + 30] = static_cast<uint8_t>(size & 0xFF);
        image[entry + 31] = static_cast<uint8_t>(size >> 8);
    }

    // The BAM: the first directory sector, the DOS version 'A', then per track its free count and a bit per sector
    // (set = free), then the disk's name, ID "ZP" and DOS type "2A".
    // Track 18 shows free what the directory has not taken yet, as on a disk the drive formatted.
    const size_t bam = SectorOffset(DirectoryTrack, 0);
    std::vector<bool> directoryUsed(static_cast<size_t>(SectorsOnTrack(DirectoryTrack)), false);
    directoryUsed[0] = true;
    for (size_t d = 0; d < sectorsUsed; ++d)
        directoryUsed[static_cast<size_t>(directory[d])] = true;
    const auto isFree = [&](int track, int sector) {
        return track == DirectoryTrack ? !directoryUsed[static_cast<size_t>(sector)] : allocation.isFree(track, sector);
    };
    image[bam] = DirectoryTrack;
    image[bam + 1] = static_cast<uint8_t>(directory[0]);
    image[bam + 2] = 0x41;
    for (int track = 1; track <= DiskTracks; ++track) {
        const size_t entry = bam + 4 * static_cast<size_t>(track);
        for (int sector = 0; sector < SectorsOnTrack(track); ++sector)
            if (isFree(track, sector)) {
                ++image[entry];
                image[entry + 1 + static_cast<size_t>(sector / 8)] |= static_cast<uint8_t>(1 << (sector % 8));
            }
    }
    std::string name = PetsciiName(diskName);
    if (name.empty())
        name = "ZORP";
    PutName(image, bam + 0x90, name);
    image[bam + 0xA0] = Padding;
    image[bam + 0xA1] = Padding;
    image[bam + 0xA2] = 'Z';
    image[bam + 0xA3] = 'P';
    image[bam + 0xA4] = Padding;
    image[bam + 0xA5] = '2';
    image[bam + 0xA6] = 'A';
    for (size_t i = 0xA7; i <= 0xAA; ++i)
        image[bam + i] = Padding;
    return result;
}

}  // namespace zorp
