// The ".zorp" project file: the whole session as one UTF-8 JSON document (format name, version, pictures as
// base64 PNG, each slot's 64 bytes as hex, the rest as plain JSON values). Reading is strict: a document that is
// not a ZORP project, is of a newer version, or holds anything malformed, missing, unknown or out of range is
// refused as a whole. The PNG coding is given by the caller, so the core stays free of any picture library.
#pragma once
#include "document/Session.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorp {

constexpr const char* ProjectFormatName = "ZORP project";
constexpr int ProjectFormatVersion = 1;
constexpr const char* ProjectExtension = ".zorp";
// A larger project file is refused before it is read (the largest real project is under 1 MB; the three pictures
// at their largest, as PNG text, stay far below it).
constexpr long long MaxProjectFileBytes = 512LL * 1024 * 1024;
// The longest text entry (a name, a formula, a box's text): what the window's text boxes hold.
constexpr size_t MaxProjectTextLength = 32767;

// A file that could not be read as a project; the message says what is wrong (and, from OpenProject, the file).
class ProjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lossless PNG coding of a picture. `decode` returns nullopt for bytes it cannot read as a PNG. A reader that
// needs none of the pictures (the command line's exports) leaves `decode` empty: each picture is then checked up
// to its PNG header and its size and read as a null picture, which saves decoding it.
struct PngCoder {
    std::function<std::vector<uint8_t>(const Picture&)> encode;
    std::function<std::optional<Picture>(const std::vector<uint8_t>&)> decode;
};

// The document text of a session: the same session always gives the same text.
std::string WriteProject(const Session& session, const PngCoder& png);

// The session a document holds, or ProjectError naming the first thing that is wrong. Nothing is kept from a
// refused document.
Session ReadProject(std::string_view text, const PngCoder& png);

// Writes the document through the safe save (SaveError on failure); the old file is kept as PATH.bak.
// The result lists what went wrong without harming the save (see saveFileSafely); empty as a rule.
std::vector<std::string> SaveProject(const std::string& path, const Session& session, const PngCoder& png);

// Reads a project file; ProjectError names the file and what is wrong with it. A folder, a FIFO, a device or a
// file larger than MaxProjectFileBytes is refused before anything is read from it.
Session OpenProject(const std::string& path, const PngCoder& png);

// Standard base64 (RFC 4648, with padding); decoding refuses any other character, bad padding or a bad length.
std::string EncodeBase64(const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace zorp
