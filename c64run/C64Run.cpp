#include "c64run/C64Run.h"
#include "c64run/ChipsC64.h"
#include "c64run/StandInKernal.h"
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zorp {
namespace {

constexpr size_t BasicSize = 0x2000;
constexpr size_t CharacterRomSize = 0x1000;
constexpr uint16_t BasicStart = 0x0801;
constexpr uint8_t SysToken = 0x9E;
// The real BASIC needs about 3 seconds to reach READY; a C64 that takes longer is not waiting for input.
constexpr int MaxBootFrames = 400;
// The KERNAL's wait for a key in the screen editor ($E5CD..$E5D5): BASIC waits there at READY.
constexpr uint16_t KeyWaitFirst = 0xE5CD;
constexpr uint16_t KeyWaitLast = 0xE5D5;

std::optional<std::vector<uint8_t>> readRom(const std::filesystem::path& file, size_t size, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": can't read the ROM image";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size must match exactly, because the images are later passed on as bare pointers without
    // a length.
    if (bytes.size() != size) {
        error = file.string() + ": a ROM image of " + std::to_string(size) + " bytes was expected, not " +
                std::to_string(bytes.size());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<C64Roms> readC64Roms(const std::string& folder, std::string& error)
{
    const std::filesystem::path dir(folder);
    C64Roms roms;
    // The files are read in a fixed order and the first failure returns at once, so `error`
    // describes the first bad file and no partly filled set gets out.
    auto kernal = readRom(dir / "kernal", C64KernalSize, error);
    if (!kernal)
        return std::nullopt;
    auto basic = readRom(dir / "basic", BasicSize, error);
    if (!basic)
        return std::nullopt;
    auto chargen = readRom(dir / "chargen", CharacterRomSize, error);
    if (!chargen)
        return std::nullopt;
    roms.kernal = std::move(*kernal);
    roms.basic = std::move(*basic);
    roms.chargen = std::move(*chargen);
    return roms;
}

std::optional<uint16_t> ProgramStart(const std::vector<uint8_t>& program)
{
    const uint16_t load = static_cast<uint16_t>(program[0] | program[1] << 8);
    if (load != BasicStart)
        return load;
    // The first line: link (2 bytes), line number (2), then its tokens up to a 0.
    for (size_t i = 6; i < program.size() && program[i] != 0; ++i) {
        if (program[i] != SysToken)
            continue;
        // Blanks and opening brackets may stand before the number: the bytes 9E 20 32 30 36 34
        // give 2064, which is $0810.
        size_t at = i + 1;
        while (at < program.size() && (program[at] == ' ' || program[at] == '('))
            ++at;
        unsigned address = 0;
        bool digits = false;
        // Stopping once the value passes $FFFF keeps a long row of digits from overflowing. SYS
        // 65536 leaves the loop with 65536, fails the range check below and ends as nullopt.
        while (at < program.size() && std::isdigit(program[at]) && address <= 0xFFFF) {
            address = address * 10 + (program[at++] - '0');
            digits = true;
        }
        if (digits && address <= 0xFFFF)
            return static_cast<uint16_t>(address);
        // Only the first SYS token counts; one without a usable number ends the search.
        break;
    }
    return std::nullopt;
}

// The machine comes from malloc in C code and has to be discarded by the emulator before it is
// freed, so the unique_ptr can't use plain delete.
void C64Run::Free::operator()(ZorpC64* c64) const
{
    zorpC64Free(c64);
}

C64Run::C64Run() = default;
C64Run::~C64Run() = default;

bool C64Run::start(const std::vector<uint8_t>& program, const C64Roms* roms, std::string& error)
{
    // The old machine goes first, so that any failure below leaves running() false and the frame
    // count at 0.
    c64_.reset();
    frames_ = 0;
    if (program.size() < 3) {
        error = "the program file is too short";
        return false;
    }
    const size_t load = static_cast<size_t>(program[0] | program[1] << 8);
    // The two address bytes don't count: $4000 bytes loaded at $C000 end exactly at $10000 and
    // still fit.
    if (load + program.size() - 2 > 0x10000) {
        error = "the program runs past the end of the C64's memory";
        return false;
    }
    const std::optional<uint16_t> entry = ProgramStart(program);
    if (!entry && !roms) {
        error = "a BASIC program needs BASIC: set a folder of the C64's own ROMs to run it";
        return false;
    }
    static const std::vector<uint8_t> emptyBasic(BasicSize, 0);
    static const std::vector<uint8_t> emptyCharacters(CharacterRomSize, 0);
    // A copy, because the start address is patched into it and the built-in image is const.
    std::vector<uint8_t> kernal(StandInKernal.begin(), StandInKernal.end());
    if (roms) {
        kernal = roms->kernal;
    } else {
        // Low byte first, as the 6502 reads addresses: $0810 is stored as 10 08. `entry` holds a
        // value here, since having neither an entry nor ROMs has already returned.
        kernal[0] = static_cast<uint8_t>(*entry & 0xFF);
        kernal[1] = static_cast<uint8_t>(*entry >> 8);
    }
    c64_.reset(zorpC64New(kernal.data(), roms ? roms->basic.data() : emptyBasic.data(),
                          roms ? roms->chargen.data() : emptyCharacters.data()));
    if (!c64_) {
        error = "out of memory";
        return false;
    }
    // The real ROMs must finish their power-on work before the program is loaded, or that work
    // would overwrite memory the program uses. These frames bypass runFrames, so frameCount()
    // still starts at 0.
    if (roms) {
        for (int i = 0; i < MaxBootFrames; ++i) {
            zorpC64RunFrame(c64_.get());
            const uint16_t pc = zorpC64Pc(c64_.get());
            if (pc >= KeyWaitFirst && pc <= KeyWaitLast)
                break;
        }
    }
    for (size_t i = 2; i < program.size(); ++i)
        zorpC64WriteRam(c64_.get(), static_cast<uint16_t>(load + i - 2), program[i]);
    if (roms && entry) {
        zorpC64TypeSys(c64_.get(), *entry);
    } else if (roms) {
        // The end is the address after the last byte: a 100-byte file at $0801 holds 98 program
        // bytes and ends at $0863. It has to be set before RUN is typed.
        zorpC64EndBasicProgram(c64_.get(), static_cast<uint16_t>(load + program.size() - 2));
        zorpC64TypeRun(c64_.get());
    }
    return true;
}

void C64Run::runFrames(int count)
{
    if (!c64_)
        return;
    for (int i = 0; i < count; ++i)
        zorpC64RunFrame(c64_.get());
    frames_ += count;
}

C64Frame C64Run::frame() const
{
    C64Frame frame;
    // The frame always has its full size and starts black, so a C64 that is off, or a smaller
    // emulator picture, still gives a valid frame.
    frame.colours.assign(static_cast<size_t>(frame.width * frame.height), 0);
    if (!c64_)
        return frame;
    int width = 0, height = 0, pitch = 0;
    const uint8_t* pixels = zorpC64Frame(c64_.get(), &width, &height, &pitch);
    for (int y = 0; y < frame.height && y < height; ++y)
        for (int x = 0; x < frame.width && x < width; ++x)
            frame.colours[static_cast<size_t>(y * frame.width + x)] = pixels[y * pitch + x] & 0x0F;
    return frame;
}

std::vector<PcColor> C64Run::frameColours(const C64PaletteTable& palette) const
{
    const C64Frame shown = frame();
    std::vector<PcColor> colours(shown.colours.size());
    // frame() masks each pixel to its low four bits, which keeps the palette index within 0..15.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = palette[shown.colours[i]];
    return colours;
}

void C64Run::keyDown(int key)
{
    if (c64_)
        zorpC64KeyDown(c64_.get(), key);
}

void C64Run::keyUp(int key)
{
    if (c64_)
        zorpC64KeyUp(c64_.get(), key);
}

uint8_t C64Run::ram(uint16_t address) const
{
    return c64_ ? zorpC64ReadRam(c64_.get(), address) : 0;
}

}  // namespace zorp
