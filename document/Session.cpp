/*
 * Builds pictures around one shared pixel block, fills a fresh session and compares sessions. Both
 * Picture constructors check size against pixels before they set a member, and an empty picture
 * gets no block at all. The block also holds the bytes coded from the pixels, so copies of a
 * picture share them.
 */
#include "document/Session.h"

#include "model/Frames.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zorp {

Picture::Picture(int width, int height, std::vector<uint32_t> words)
{
    if (width < 0 || height < 0 || words.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument("picture size does not match its pixels");
    // One zero side is enough: 5 x 0 stays 0 x 0 without a block, so all empty pictures compare
    // equal.
    if (width == 0 || height == 0)
        return;
    for (uint32_t& word : words)
        word |= 0xFF000000u;
    width_ = width;
    height_ = height;
    auto pixels = std::make_shared<Pixels>();
    pixels->own = std::move(words);
    // Taken after the move, from the vector that now lives in the block; that vector is not
    // touched again, so the pointer stays good as long as the block.
    pixels->words = pixels->own.data();
    pixels_ = std::move(pixels);
}

Picture::Picture(int width, int height, const uint32_t* words, std::shared_ptr<const void> owner)
{
    if (width < 0 || height < 0 || (words == nullptr && width > 0 && height > 0))
        throw std::invalid_argument("picture size does not match its pixels");
    if (width == 0 || height == 0)
        return;
    width_ = width;
    height_ = height;
    auto pixels = std::make_shared<Pixels>();
    pixels->words = words;
    pixels->owner = std::move(owner);
    pixels_ = std::move(pixels);
}

std::shared_ptr<const std::vector<uint8_t>> Picture::coded(const void* coder,
                                                           const std::function<std::vector<uint8_t>()>& code) const
{
    if (!pixels_)
        return std::make_shared<const std::vector<uint8_t>>(code());
    // The lock is held while `code` runs, so a second thread waits for the result instead of
    // coding again. `code` must therefore not call coded() on the same picture. There is one slot:
    // a different coder replaces the bytes, while callers holding the earlier ones keep them
    // alive.
    const std::lock_guard<std::mutex> hold(pixels_->codedLock);
    if (pixels_->codedBy != coder || !pixels_->codedBytes) {
        pixels_->codedBytes = std::make_shared<const std::vector<uint8_t>>(code());
        pixels_->codedBy = coder;
    }
    return pixels_->codedBytes;
}

bool operator==(const Picture& a, const Picture& b)
{
    if (a.width_ != b.width_ || a.height_ != b.height_)
        return false;
    if (a.pixels_ == b.pixels_ || a.isNull())
        return true;
    const size_t count = static_cast<size_t>(a.width_) * static_cast<size_t>(a.height_);
    return std::equal(a.pixels_->words, a.pixels_->words + count, b.pixels_->words);
}

Session NewSession()
{
    Session session;
    ResetSpriteModel(session.model);
    SetTable1Defaults(session.tables[0]);
    const ValueTable& table = session.tables[0];
    // The page's texts are derived from the table just filled, so both agree from the start: omin
    // 50 becomes "50".
    TableFields& fields = session.tableFields;
    fields.fg_omin = std::to_string(table.omin);
    fields.fg_omax = std::to_string(table.omax);
    fields.fg_vstart = std::to_string(table.vstart);
    fields.fg_vend = std::to_string(table.vend);
    fields.fg_olnt = std::to_string(table.length);
    fields.fg_offs = std::to_string(table.offs);
    fields.fg_cbinv = table.invert;
    fields.fg_cbapprox = table.approx;
    session.plot.fg_cbquot = table.formula;
    session.plot.fg_xmin = formatGeneral(table.xmin, '.');
    session.plot.fg_xmax = formatGeneral(table.xmax, '.');
    session.plot.fg_cbponly = table.ponly;
    return session;
}

bool SameWork(const Session& a, const Session& b)
{
    // With equal selection and depth a plain comparison does, without copying a session.
    if (a.model.state.selectedFrame == b.model.state.selectedFrame && a.model.multiSelected == b.model.multiSelected &&
        a.model.frameDepth == b.model.frameDepth)
        return a == b;
    // Only these three members are levelled in the copy, so a member added to Session counts as
    // work by itself.
    Session same = b;
    same.model.state.selectedFrame = a.model.state.selectedFrame;
    same.model.multiSelected = a.model.multiSelected;
    same.model.frameDepth = a.model.frameDepth;
    return a == same;
}

}  // namespace zorp
