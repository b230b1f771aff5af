// While a picture is decoded, the messages Qt's image readers and their libraries print (libpng's warnings and
// errors) are kept: out of stderr and the window's console, where ZORP's own one message says what is wrong.
#pragma once
#include <QString>
#include <QStringList>

namespace zorp {

// Catches the messages of the thread that creates it, for its lifetime; other threads' messages pass on as before.
class QuietDecoding {
public:
    QuietDecoding();
    ~QuietDecoding();
    QuietDecoding(const QuietDecoding&) = delete;
    QuietDecoding& operator=(const QuietDecoding&) = delete;

    const QStringList& messages() const { return messages_; }
    // The PNG decoder met a colour index beyond the picture's palette (and read it as entry 0).
    bool paletteIndexBeyondPalette() const;

private:
    QStringList messages_;
    QStringList* outer_;
};

}  // namespace zorp
