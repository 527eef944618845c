/*
 * Stores a recorded page as a byte stream with side tables, and plays it back. TMetafileCanvas
 * records into it: it writes font, pen and brush records only when the state changed, then calls
 * the Add methods, which append an op byte, varint operands and text. Decode walks the stream with
 * TReader and takes texts from the shared buffer in the order they were appended. Each record goes
 * either to Records, for reading back, or to PlayTo, for drawing. A recording canvas clears its
 * picture when constructed and squeezes it on Close.
 */
#include "platform/graphics/Metafile.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/MetafileCanvas.h"
#include "platform/graphics/Pen.h"

#include <utility>

// The display list is a byte string of records: an operation byte followed
// by its operands as variable-length integers (7 bits a byte; signed values
// zigzag-encoded). Rectangles are stored as left, top, width, height and a
// text position relative to its rectangle, so a typical cell costs a dozen
// bytes. Texts go in one shared UTF-16 buffer in recording order: a record
// holds only the length of its text. Fonts and pens are interned in tables.
struct TMetafile::TData
{
    std::vector<std::uint8_t> bytes;
    // Texts joined end to end; records keep only lengths, so texts must be read back in recording
    // order.
    std::u16string text;
    std::vector<TFont> fonts;
    std::vector<TPen> pens;
    // Stays 96 until the recording canvas sets its own resolution; Clear leaves this and the size
    // untouched.
    int pixelsPerInch = 96;
    int width = 0;
    int height = 0;
};

namespace {

// Low seven bits first, with the high bit set while more follow: 300 becomes 0xAC 0x02. Values
// below 128 take one byte and a full 32-bit value takes five.
void PutUnsigned(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    while (value >= 0x80) {
        out.push_back(std::uint8_t(value | 0x80));
        value >>= 7;
    }
    out.push_back(std::uint8_t(value));
}

void PutSigned(std::vector<std::uint8_t>& out, std::int32_t value)
{
    // Zigzag maps 0, -1, 1, -2 to 0, 1, 2, 3 so small negatives stay one byte; -3 becomes 5.
    PutUnsigned(out, (std::uint32_t(value) << 1) ^ std::uint32_t(value >> 31));
}

// Sizes and offsets are stored as differences, wrapped to 32 bits so that
// coordinates far apart (an overflow otherwise) still come back as recorded.
std::int32_t Difference(std::int32_t to, std::int32_t from)
{
    // Unsigned arithmetic wraps. From INT_MIN to INT_MAX the difference is -1, and Offset(INT_MIN,
    // -1) gives INT_MAX back.
    return std::int32_t(std::uint32_t(to) - std::uint32_t(from));
}

std::int32_t Offset(std::int32_t from, std::int32_t difference)
{
    return std::int32_t(std::uint32_t(from) + std::uint32_t(difference));
}

// A rectangle (or a line's two ends) as its first corner and the
// differences to the second.
void PutRect(std::vector<std::uint8_t>& out, const TRect& rect)
{
    // This field order must match TReader::Rect.
    PutSigned(out, rect.Left);
    PutSigned(out, rect.Top);
    PutSigned(out, Difference(rect.Right, rect.Left));
    PutSigned(out, Difference(rect.Bottom, rect.Top));
}

class TReader
{
public:
    explicit TReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::uint8_t Byte() { return bytes_[pos_++]; }
    std::uint32_t Unsigned()
    {
        std::uint32_t value = 0;
        int shift = 0;
        // Also stops at the end of the bytes, returning the bits gathered so far.
        while (pos_ < bytes_.size()) {
            const std::uint8_t b = bytes_[pos_++];
            value |= std::uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
            shift += 7;
        }
        return value;
    }
    std::int32_t Signed()
    {
        const std::uint32_t raw = Unsigned();
        // Undoes the zigzag: raw 5 gives 2 xor -1 = -3.
        return std::int32_t(raw >> 1) ^ -std::int32_t(raw & 1);
    }

    TRect Rect()
    {
        TRect r;
        r.Left = Signed();
        r.Top = Signed();
        r.Right = Offset(r.Left, Signed());
        r.Bottom = Offset(r.Top, Signed());
        return r;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
};

// Walks the display list, handing each operation to visit as a TRecord
// (text as a view into the shared buffer).
template <typename Visit>
void Decode(const std::vector<std::uint8_t>& bytes, const std::u16string& text, Visit&& visit)
{
    using TOp = TMetafile::TOp;
    TReader in(bytes);
    std::size_t textPos = 0;
    // Each call advances textPos, so every text record must call this exactly once or all later
    // texts are misaligned.
    auto takeText = [&](std::uint32_t length) {
        QStringView view(text.data() + textPos, qsizetype(length));
        textPos += length;
        return view;
    };
    while (!in.AtEnd()) {
        TMetafile::TRecord r{static_cast<TOp>(in.Byte()), {}, {}, {}};
        QStringView recordText;
        switch (r.Op) {
        case TOp::SetFont:
            r.FontIndex = int(in.Unsigned());
            break;
        case TOp::SetPen:
            r.PenIndex = int(in.Unsigned());
            break;
        case TOp::SetBrushColor:
            // The colour was stored as its unsigned bit pattern; this cast restores negative
            // values.
            r.Color = std::int32_t(in.Unsigned());
            break;
        case TOp::TextOut:
            r.At.X = in.Signed();
            r.At.Y = in.Signed();
            recordText = takeText(in.Unsigned());
            break;
        case TOp::TextRect:
        case TOp::FillRect:
        case TOp::Polyline:
            r.Rect = in.Rect();
            // Only TextRect carries a position, relative to the rect's top-left, and a text length
            // after the rect.
            if (r.Op == TOp::TextRect) {
                r.At.X = Offset(r.Rect.Left, in.Signed());
                r.At.Y = Offset(r.Rect.Top, in.Signed());
                recordText = takeText(in.Unsigned());
            }
            break;
        }
        visit(r, recordText);
    }
}

} // namespace

TMetafile::TMetafile() : d_(std::make_unique<TData>()) {}
TMetafile::~TMetafile() = default;
// A moved-from picture is a valid empty one.
TMetafile::TMetafile(TMetafile&& other) noexcept
    : d_(std::exchange(other.d_, std::make_unique<TData>()))
{
}

TMetafile& TMetafile::operator=(TMetafile&& other) noexcept
{
    // other receives this object's old recording, so both objects stay usable.
    std::swap(d_, other.d_);
    return *this;
}

int TMetafile::PixelsPerInch() const
{
    return d_->pixelsPerInch;
}

void TMetafile::SetPixelsPerInch(int ppi)
{
    // Non-positive values are ignored and the previous resolution is kept.
    if (ppi > 0)
        d_->pixelsPerInch = ppi;
}

int TMetafile::Width() const
{
    return d_->width;
}

int TMetafile::Height() const
{
    return d_->height;
}

void TMetafile::SetSize(int width, int height)
{
    d_->width = width;
    d_->height = height;
}

void TMetafile::AddSetFont(const TFont& font)
{
    // A font is reused only when it is equal and has the same resolution; otherwise it is
    // appended, and its position is the index written.
    std::size_t index = 0;
    while (index < d_->fonts.size() &&
           !(d_->fonts[index] == font && d_->fonts[index].PixelsPerInch() == font.PixelsPerInch()))
        ++index;
    if (index == d_->fonts.size())
        d_->fonts.push_back(font);
    d_->bytes.push_back(std::uint8_t(TOp::SetFont));
    PutUnsigned(d_->bytes, std::uint32_t(index));
}

void TMetafile::AddSetPen(const TPen& pen)
{
    std::size_t index = 0;
    while (index < d_->pens.size() && !(d_->pens[index] == pen))
        ++index;
    if (index == d_->pens.size())
        d_->pens.push_back(pen);
    d_->bytes.push_back(std::uint8_t(TOp::SetPen));
    PutUnsigned(d_->bytes, std::uint32_t(index));
}

void TMetafile::AddSetBrushColor(std::int32_t color)
{
    d_->bytes.push_back(std::uint8_t(TOp::SetBrushColor));
    // Written as an unsigned varint, so a negative colour takes five bytes.
    PutUnsigned(d_->bytes, std::uint32_t(color));
}

void TMetafile::AddTextOut(TPoint at, QStringView text)
{
    auto& out = d_->bytes;
    out.push_back(std::uint8_t(TOp::TextOut));
    PutSigned(out, at.X);
    PutSigned(out, at.Y);
    PutUnsigned(out, std::uint32_t(text.size()));
    // Only the length goes into bytes; the characters join the shared buffer in call order.
    d_->text.append(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

void TMetafile::AddTextRect(const TRect& rect, TPoint at, QStringView text)
{
    auto& out = d_->bytes;
    out.push_back(std::uint8_t(TOp::TextRect));
    PutRect(out, rect);
    // Stored relative to the rect's corner, which is usually small enough for one byte.
    PutSigned(out, Difference(at.X, rect.Left));
    PutSigned(out, Difference(at.Y, rect.Top));
    PutUnsigned(out, std::uint32_t(text.size()));
    d_->text.append(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

void TMetafile::AddFillRect(const TRect& rect)
{
    auto& out = d_->bytes;
    out.push_back(std::uint8_t(TOp::FillRect));
    PutRect(out, rect);
}

void TMetafile::AddPolyline(TPoint a, TPoint b)
{
    auto& out = d_->bytes;
    out.push_back(std::uint8_t(TOp::Polyline));
    // The endpoints are stored as a rectangle, with a as the first corner and b as the second.
    PutRect(out, {a.X, a.Y, b.X, b.Y});
}

void TMetafile::Clear()
{
    d_->bytes.clear();
    d_->text.clear();
    d_->fonts.clear();
    d_->pens.clear();
}

void TMetafile::Squeeze()
{
    d_->bytes.shrink_to_fit();
    d_->text.shrink_to_fit();
    d_->fonts.shrink_to_fit();
    d_->pens.shrink_to_fit();
}

std::vector<TMetafile::TRecord> TMetafile::Records() const
{
    std::vector<TRecord> records;
    // Each text view is copied into an owned QString so the records outlive the decode.
    Decode(d_->bytes, d_->text, [&](TRecord& r, QStringView text) {
        r.Text = text.toString();
        records.push_back(std::move(r));
    });
    return records;
}

const std::vector<TFont>& TMetafile::Fonts() const
{
    return d_->fonts;
}

const std::vector<TPen>& TMetafile::Pens() const
{
    return d_->pens;
}

std::size_t TMetafile::ByteSize() const
{
    // An estimate: the fixed TData plus vector contents. Pens count by sizeof only, while fonts
    // add the characters of their names.
    std::size_t size = sizeof(TData) + d_->bytes.size() + d_->text.size() * sizeof(char16_t) +
                       d_->pens.size() * sizeof(TPen);
    for (const TFont& font : d_->fonts)
        size += sizeof(TFont) + std::size_t(font.Name().size()) * sizeof(char16_t);
    return size;
}

bool TMetafile::IsEmpty() const
{
    return d_->bytes.empty();
}

void TMetafile::PlayTo(TCanvas& canvas, int x, int y) const
{
    // Recorded heights are pixels of the recording; a canvas of another
    // resolution gets the same pixel height, so text keeps its place among
    // the recorded coordinates.
    std::vector<TFont> fonts;
    fonts.reserve(d_->fonts.size());
    for (const TFont& recorded : d_->fonts) {
        // Each font is rebuilt at the canvas resolution, and Height is set again after Assign so
        // the recorded value reaches the canvas.
        TFont font(canvas.PixelsPerInch());
        font.Assign(recorded);
        font.SetHeight(recorded.Height());
        fonts.push_back(std::move(font));
    }

    const TFont savedFont = canvas.Font();
    const TPen savedPen = canvas.Pen();
    const TColor savedBrush = canvas.Brush().Color();
    auto shifted = [x, y](const TRect& r) {
        return TRect{r.Left + x, r.Top + y, r.Right + x, r.Bottom + y};
    };
    QString text;
    Decode(d_->bytes, d_->text, [&](const TRecord& r, QStringView recordText) {
        switch (r.Op) {
        case TOp::SetFont:
            // An out-of-range index is skipped and the canvas keeps its current font; pens are
            // handled the same way.
            if (std::size_t(r.FontIndex) < fonts.size())
                canvas.SetFont(fonts[std::size_t(r.FontIndex)]);
            break;
        case TOp::SetPen:
            if (std::size_t(r.PenIndex) < d_->pens.size())
                canvas.SetPen(d_->pens[std::size_t(r.PenIndex)]);
            break;
        case TOp::SetBrushColor:
            canvas.SetBrushColor(r.Color);
            break;
        case TOp::TextOut:
            text = recordText.toString();
            canvas.TextOut(r.At.X + x, r.At.Y + y, text);
            break;
        case TOp::TextRect:
            text = recordText.toString();
            canvas.TextRect(shifted(r.Rect), r.At.X + x, r.At.Y + y, text);
            break;
        case TOp::FillRect:
            canvas.FillRect(shifted(r.Rect));
            break;
        case TOp::Polyline:
            canvas.Polyline({r.Rect.Left + x, r.Rect.Top + y},
                            {r.Rect.Right + x, r.Rect.Bottom + y});
            break;
        }
    });
    // Restored only after every record has been played.
    canvas.SetFont(savedFont);
    canvas.SetPen(savedPen);
    canvas.SetBrushColor(savedBrush);
}

std::unique_ptr<TCanvas> NewMetafileCanvas(TMetafile& picture, int pixelsPerInch)
{
    return std::make_unique<TMetafileCanvas>(picture, pixelsPerInch);
}

// --- the recording canvas ---

TMetafileCanvas::TMetafileCanvas(TMetafile& picture, int pixelsPerInch,
                                 std::shared_ptr<const TTextMetrics> metrics)
    : TCanvas(pixelsPerInch > 0 ? pixelsPerInch : 96, std::move(metrics)), picture_(&picture)
{
    // Recording starts from an empty picture at the canvas's resolution; a non-positive
    // pixelsPerInch becomes 96.
    picture.Clear();
    picture.SetPixelsPerInch(PixelsPerInch());
}

TMetafileCanvas::~TMetafileCanvas()
{
    Close();
}

void TMetafileCanvas::Close()
{
    // A second call finds picture_ null and does nothing; the destructor calls this as well.
    if (picture_)
        picture_->Squeeze();
    picture_ = nullptr;
}

void TMetafileCanvas::RecordFont()
{
    // The empty optional forces a record on first use; after that, only a changed font is written.
    // Pen and brush work the same way.
    if (!recordedFont_ || !(*recordedFont_ == Font())) {
        picture_->AddSetFont(Font());
        recordedFont_ = Font();
    }
}

void TMetafileCanvas::RecordPen()
{
    if (!recordedPen_ || !(*recordedPen_ == Pen())) {
        picture_->AddSetPen(Pen());
        recordedPen_ = Pen();
    }
}

void TMetafileCanvas::RecordBrush()
{
    if (!recordedBrush_ || *recordedBrush_ != Brush().Color()) {
        picture_->AddSetBrushColor(Brush().Color());
        recordedBrush_ = Brush().Color();
    }
}

void TMetafileCanvas::TextOut(int x, int y, const QString& text)
{
    if (!picture_)
        return;
    RecordFont();
    // TextOut records the font only, not the brush.
    picture_->AddTextOut({x, y}, text);
}

void TMetafileCanvas::TextRect(const TRect& rect, int x, int y, const QString& text)
{
    if (!picture_)
        return;
    RecordFont();
    // The brush is also brought up to date before a text rect is recorded.
    RecordBrush();
    picture_->AddTextRect(rect, {x, y}, text);
}

void TMetafileCanvas::FillRect(const TRect& rect)
{
    if (!picture_)
        return;
    RecordBrush();
    picture_->AddFillRect(rect);
}

void TMetafileCanvas::Polyline(TPoint a, TPoint b)
{
    if (!picture_)
        return;
    RecordPen();
    picture_->AddPolyline(a, b);
}

void TMetafileCanvas::Draw(int x, int y, const TMetafile& picture)
{
    // A picture drawn into its own recording would grow while it is read.
    if (!picture_ || &picture == picture_)
        return;
    picture.PlayTo(*this, x, y);
}
