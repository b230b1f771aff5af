#include "widgets/QuietDecoding.h"

#include <QtGlobal>
#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace zorp {

namespace {

std::mutex installing;
int users = 0;  // QuietDecoding objects alive in any thread
QtMessageHandler previous = nullptr;
thread_local QStringList* sink = nullptr;
// libpng's own error lines bypass Qt and go straight to stderr: while anything is decoded, stderr is a scratch
// file, whose lines go to the messages of the decoding that ends last.
int savedStderr = -1;
std::FILE* scratch = nullptr;

void divertStderr()
{
    std::fflush(stderr);
    scratch = std::tmpfile();
    savedStderr = scratch != nullptr ? ::dup(STDERR_FILENO) : -1;
    if (savedStderr >= 0)
        ::dup2(::fileno(scratch), STDERR_FILENO);
}

QStringList restoreStderr()
{
    QStringList lines;
    if (savedStderr < 0) {
        if (scratch != nullptr)
            std::fclose(scratch);
        scratch = nullptr;
        return lines;
    }
    std::fflush(stderr);
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    savedStderr = -1;
    std::rewind(scratch);
    char line[1024];
    while (std::fgets(line, sizeof line, scratch) != nullptr)
        lines << QString::fromLocal8Bit(line).trimmed();
    std::fclose(scratch);
    scratch = nullptr;
    return lines;
}

void keepOrPass(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (sink != nullptr) {
        sink->append(message);
        return;
    }
    if (previous != nullptr)  // Qt hands back its own default handler when none was installed
        previous(type, context, message);
}

}  // namespace

QuietDecoding::QuietDecoding() : outer_(sink)
{
    {
        const std::lock_guard<std::mutex> lock(installing);
        if (users++ == 0) {
            previous = qInstallMessageHandler(keepOrPass);
            divertStderr();
        }
    }
    sink = &messages_;
}

QuietDecoding::~QuietDecoding()
{
    sink = outer_;
    if (outer_ != nullptr)
        outer_->append(messages_);
    const std::lock_guard<std::mutex> lock(installing);
    if (--users == 0) {
        qInstallMessageHandler(previous);
        messages_ << restoreStderr();
    }
}

bool QuietDecoding::paletteIndexBeyondPalette() const
{
    for (const QString& message : messages_)
        if (message.contains(QLatin1String("palette index exceeding num_palette")))
            return true;
    return false;
}

}  // namespace zorp
