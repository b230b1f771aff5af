// Test helper: assembles ACME or ca65 source with the real assemblers and returns the bytes they produce.
#pragma once
#include "export/AsmSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace zorp::testing {

#if defined(ZORP_ACME) && defined(ZORP_CA65) && defined(ZORP_LD65)
inline const char* const AcmeProgram = ZORP_ACME;
inline const char* const Ca65Program = ZORP_CA65;
inline const char* const Ld65Program = ZORP_LD65;
#else
#error "the assembler tests need ZORP_ACME, ZORP_CA65 and ZORP_LD65"
#endif

struct Assembled {
    bool ok = false;
    std::string log;             // what the assembler and linker said
    std::vector<uint8_t> bytes;  // the output from $2000 on
};

// A scratch folder removed at the end of the test.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorp-asm-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void writeText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
}

inline bool run(const std::string& command, std::string& log)
{
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return false;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        log += buffer;
    return ::pclose(pipe) == 0;
}

inline std::vector<uint8_t> readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ACME: the source included by a driver that starts at $2000 and writes a plain binary. ca65: assembled and linked
// from $2000 with the segments the exports use, each with the alignment it asks for. A warning counts as a fault.
inline Assembled assemble(Assembler assembler, const std::string& source)
{
    Assembled result;
    ScratchFolder folder;
    const std::filesystem::path& dir = folder.path();
    const std::string out = (dir / "out.bin").string();
    if (assembler == Assembler::Acme) {
        writeText(dir / "export.a", source);
        writeText(dir / "driver.a", "* = $2000\n!source \"" + (dir / "export.a").string() + "\"\n");
        result.ok = run(std::string(AcmeProgram) + " -f plain -o " + out + " " + (dir / "driver.a").string(), result.log);
    } else {
        writeText(dir / "export.s", source);
        writeText(dir / "test.cfg",
                  "MEMORY { RAM: start = $2000, size = $C000, file = %O; }\n"
                  "SEGMENTS {\n"
                  "  SPRITES: load = RAM, type = ro, align = $40, optional = yes;\n"
                  "  CHARSET: load = RAM, type = ro, align = $800, optional = yes;\n"
                  "  RODATA: load = RAM, type = ro, optional = yes;\n"
                  "}\n");
        const std::string object = (dir / "export.o").string();
        result.ok = run(std::string(Ca65Program) + " -o " + object + " " + (dir / "export.s").string(), result.log) &&
                    run(std::string(Ld65Program) + " -C " + (dir / "test.cfg").string() + " -o " + out + " " + object, result.log);
    }
    if (result.log.find("arning") != std::string::npos)
        result.ok = false;
    result.bytes = readBytes(out);
    return result;
}

}  // namespace zorp::testing
