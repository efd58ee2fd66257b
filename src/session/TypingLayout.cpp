/*
 * Lays out a document as a flat list of visual lines, each with its own one-line QTextLayout, so
 * an edit breaks anew only the lines it affects and shifts the rest. Drawing, hit testing and
 * caret queries find their line by binary search on start or y, so both must ascend through the
 * list. While the layout is held, edits only mark the list stale; it is rebuilt on release or by
 * the first query that calls ensureLaidOut().
 */
#include "session/TypingLayout.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>

namespace {

// Stands for "no limit" both as a line width and as the extent of painted or updated rectangles;
// comparing lineWidth() with it tells whether lines wrap.
constexpr qreal Unbounded = 1e9;

} // namespace

// What makeLine() needs from a block, fetched once and shared by the lines made from it.
struct TypingLayout::Paragraph
{
    QTextBlock block;
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QTextOption option;
};

TypingLayout::TypingLayout(QTextDocument *document) : QAbstractTextDocumentLayout(document) {}

TypingLayout::~TypingLayout() = default;

qreal TypingLayout::lineWidth() const
{
    if (m_pageWidth <= 0 || m_option.wrapMode() == QTextOption::NoWrap)
        return Unbounded;
    // The margin comes off both sides: a page 300 wide with margin 4 leaves 292. The lower bound
    // keeps the width positive on a very narrow page.
    return qMax<qreal>(1, m_pageWidth - 2 * m_margin);
}

int TypingLayout::cursorWidth() const
{
    bool ok = false;
    // The property is set from outside on the layout object; when it is missing the conversion
    // fails and the caret is 1 wide.
    const int width = property("cursorWidth").toInt(&ok);
    return ok ? width : 1;
}

bool TypingLayout::settingsChanged() const
{
    const QTextDocument *doc = document();
    const QTextOption o = doc->defaultTextOption();
    // QTextOption has no equality operator, so its fields are compared one by one; another field
    // that should force a full layout needs its own test here.
    return doc->pageSize().width() != m_pageWidth || doc->documentMargin() != m_margin
        || doc->defaultFont() != m_font || o.wrapMode() != m_option.wrapMode()
        || o.alignment() != m_option.alignment() || o.tabStopDistance() != m_option.tabStopDistance()
        || o.flags() != m_option.flags() || o.textDirection() != m_option.textDirection();
}

void TypingLayout::rememberSettings()
{
    const QTextDocument *doc = document();
    m_pageWidth = doc->pageSize().width();
    m_margin = doc->documentMargin();
    m_font = doc->defaultFont();
    m_option = doc->defaultTextOption();
}

TypingLayout::Paragraph TypingLayout::paragraph(const QTextBlock &block) const
{
    Paragraph p;
    p.block = block;
    p.text = block.text();
    p.formats = block.textFormats();
    p.option = m_option;
    const Qt::Alignment own = block.blockFormat().alignment();
    // alignment() returns a value even when the block sets none, so only the property's presence
    // lets the block override the document's default.
    if (block.blockFormat().hasProperty(QTextFormat::BlockAlignment))
        p.option.setAlignment(own);
    return p;
}

// Lays out the line that starts offset characters into the paragraph, shaping only a piece of the
// text so that a long paragraph does not slow each line. The piece doubles until the break falls
// inside it: with m_chunk 64, a long rest and a line that holds 80 characters, the first try fills
// all 64, the second takes 128 and breaks at 80.
TypingLayout::Line TypingLayout::makeLine(const Paragraph &paragraph, int offset)
{
    const int rest = int(paragraph.text.size()) - offset;
    int chunk = qMin(rest, m_chunk);
    for (;;) {
        Line line;
        line.layout = std::make_unique<QTextLayout>(paragraph.text.mid(offset, chunk), m_font);
        line.layout->setTextOption(paragraph.option);
        line.layout->setCacheEnabled(true);
        QList<QTextLayout::FormatRange> formats;
        for (const QTextLayout::FormatRange &r : paragraph.formats) {
            // Ranges count from the paragraph's start, so each is cut to the piece and shifted:
            // 10–20 in a piece from 16 becomes 0–4.
            const int start = qMax(r.start, offset);
            const int end = qMin(r.start + r.length, offset + chunk);
            if (end > start)
                formats.append({ start - offset, end - start, r.format });
        }
        line.layout->setFormats(formats);
        line.layout->beginLayout();
        QTextLine text = line.layout->createLine();
        text.setLineWidth(lineWidth());
        text.setPosition(QPointF(0, 0));
        line.layout->endLayout();
        line.length = text.textLength();
        // A line that took the whole piece may have stopped only because the piece ended: the
        // break depends on what follows, so take more text.
        if (chunk < rest && line.length >= chunk) {
            chunk = qMin(rest, chunk * 2);
            continue;
        }
        line.start = paragraph.block.position() + offset;
        line.blockStart = offset == 0;
        line.blockEnd = offset + line.length >= paragraph.text.size();
        line.height = text.height();
        // The next line probably has a similar length, so the next piece is this one plus a
        // quarter and 16: 80 gives 116. A paragraph's last line says nothing about the width and
        // is left out.
        if (!line.blockEnd)
            m_chunk = qMax(64, line.length + line.length / 4 + 16);
        ++m_laidOut;
        return line;
    }
}

void TypingLayout::layoutAll()
{
    rememberSettings();
    m_lines.clear();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const Paragraph p = paragraph(b);
        for (int offset = 0;;) {
            Line line = makeLine(p, offset);
            offset += line.length;
            // An empty paragraph still gets one line of length 0, which gives the caret a place.
            // The length test also ends the loop if a line takes no characters.
            const bool end = line.blockEnd || line.length <= 0;
            m_lines.push_back(std::move(line));
            if (end)
                break;
        }
    }
    placeLines(0);
}

void TypingLayout::placeLines(int from)
{
    // Lines before from keep their place; the very first starts below the top margin.
    qreal y = from > 0 ? m_lines[from - 1].y + m_lines[from - 1].height : m_margin;
    for (size_t i = from; i < m_lines.size(); ++i) {
        m_lines[i].y = y;
        y += m_lines[i].height;
    }
}

void TypingLayout::setHeld(bool held)
{
    m_held = held;
    // One full layout covers all the edits made during the hold.
    if (!held && m_stale) {
        const QSizeF sizeBefore = documentSize();
        m_stale = false;
        layoutAll();
        Q_EMIT update();
        if (documentSize() != sizeBefore)
            Q_EMIT documentSizeChanged(documentSize());
    }
}

void TypingLayout::ensureLaidOut() const
{
    if (!m_stale)
        return;
    // Const queries may rebuild the list, even during a hold; no signal is sent from here.
    auto *self = const_cast<TypingLayout *>(this);
    self->m_stale = false;
    self->layoutAll();
}

void TypingLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument *doc = document();
    m_laidOut = 0;
    if (m_held) {
        m_stale = true;
        return;
    }
    const QSizeF sizeBefore = documentSize();
    // A new font, width or option, or a new layout: every line again.
    if (m_lines.empty() || settingsChanged() || (from == 0 && charsRemoved == 0 && charsAdded == doc->characterCount())) {
        layoutAll();
        Q_EMIT update();
        if (documentSize() != sizeBefore)
            Q_EMIT documentSizeChanged(documentSize());
        return;
    }

    const int delta = charsAdded - charsRemoved;
    const int oldEnd = from + charsRemoved; // end of the changed text before the change
    const int newEnd = from + charsAdded;   // and after it
    int first = lineAt(from);
    // Shorter text at a line's start may let its first word join the line before.
    if (first > 0 && !m_lines[first].blockStart)
        --first;

    std::vector<Line> fresh;
    int pos = m_lines[first].start;
    size_t reuse = first;
    Paragraph p;
    for (;;) {
        if (pos >= newEnd) {
            // Past the change a line that starts where an old one started is that old line, and so
            // are all after it.
            while (reuse < m_lines.size()
                && (m_lines[reuse].start < oldEnd || m_lines[reuse].start + delta < pos))
                ++reuse;
            // An equal start is not enough: once a paragraph break is inserted or removed, the old
            // line may begin a paragraph where the new one does not, or the reverse.
            if (reuse < m_lines.size() && m_lines[reuse].start + delta == pos
                && m_lines[reuse].blockStart == (doc->findBlock(pos).position() == pos))
                break;
        }
        if (!p.block.isValid() || pos < p.block.position() || pos > p.block.position() + p.text.size())
            p = paragraph(doc->findBlock(pos));
        Line line = makeLine(p, pos - p.block.position());
        const bool blockEnd = line.blockEnd || line.length <= 0;
        pos += line.length;
        fresh.push_back(std::move(line));
        if (blockEnd) {
            const QTextBlock next = p.block.next();
            if (!next.isValid()) {
                // The document ended before the starts met, so every old line from first on is
                // replaced.
                reuse = m_lines.size();
                break;
            }
            // Line lengths leave out the paragraph separator, so the jump to the next block steps
            // over it.
            pos = next.position();
        }
    }

    // Both heights and the top are taken before the swap, while the old lines still exist.
    qreal oldHeight = 0;
    for (size_t i = first; i < reuse; ++i)
        oldHeight += m_lines[i].height;
    qreal newHeight = 0;
    for (const Line &l : fresh)
        newHeight += l.height;
    const qreal top = m_lines[first].y;
    const size_t count = fresh.size();
    m_lines.erase(m_lines.begin() + first, m_lines.begin() + reuse);
    m_lines.insert(m_lines.begin() + first, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    // A kept line's layout counts from its own start, so moving that start is enough.
    for (size_t i = first + count; i < m_lines.size(); ++i)
        m_lines[i].start += delta;
    placeLines(first);
    // Lines below move only when the changed ones take another height.
    Q_EMIT update(QRectF(0, top, Unbounded, newHeight == oldHeight ? newHeight : Unbounded));
    if (documentSize() != sizeBefore)
        Q_EMIT documentSizeChanged(documentSize());
}

int TypingLayout::lineAt(int position) const
{
    const auto it = std::upper_bound(m_lines.begin(), m_lines.end(), position,
        [](int p, const Line &l) { return p < l.start; });
    return qMax(0, int(it - m_lines.begin()) - 1);
}

int TypingLayout::lineAtY(qreal y) const
{
    // A y above the text gives the first line and one below it the last. The list must not be
    // empty.
    const auto it = std::upper_bound(m_lines.begin(), m_lines.end(), y,
        [](qreal v, const Line &l) { return v < l.y; });
    return qBound(0, int(it - m_lines.begin()) - 1, int(m_lines.size()) - 1);
}

void TypingLayout::draw(QPainter *painter, const PaintContext &context)
{
    ensureLaidOut();
    if (m_lines.empty())
        return;
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(0, 0, Unbounded, Unbounded);
    const int caretLine = context.cursorPosition >= 0 ? lineAt(context.cursorPosition) : -1;
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    // Begins at the first line the clip touches and stops below it, so the cost follows the
    // visible part, not the document's length.
    for (int i = lineAtY(clip.top()); i < int(m_lines.size()) && m_lines[i].y < clip.bottom(); ++i) {
        const Line &l = m_lines[i];
        const QPointF at(m_margin, l.y);
        QList<QTextLayout::FormatRange> selections;
        for (const Selection &s : context.selections) {
            // Such a selection colours the whole row its cursor is on, and is painted before the
            // text so that it lies beneath.
            if (s.format.boolProperty(QTextFormat::FullWidthSelection)) {
                if (lineAt(s.cursor.position()) == i)
                    painter->fillRect(QRectF(0, l.y, Unbounded, l.height), s.format.background());
                continue;
            }
            // Cut to this line and counted from its start: 15–30 on a line covering 20–39 becomes
            // 0–10.
            const int start = qMax(s.cursor.selectionStart(), l.start);
            const int end = qMin(s.cursor.selectionEnd(), l.start + l.length);
            if (end > start)
                selections.append({ start - l.start, end - start, s.format });
        }
        l.layout->draw(painter, at, selections, clip);
        if (i == caretLine)
            l.layout->drawCursor(painter, at, context.cursorPosition - l.start, cursorWidth());
    }
    painter->restore();
}

int TypingLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    ensureLaidOut();
    if (m_lines.empty())
        return -1;
    const Line &last = m_lines.back();
    // An exact hit outside the text gives -1, while a fuzzy one goes on to the nearest line and
    // column.
    if (accuracy == Qt::ExactHit && (point.y() < m_lines.front().y || point.y() >= last.y + last.height))
        return -1;
    const Line &l = m_lines[lineAtY(point.y())];
    const QTextLine text = l.layout->lineAt(0);
    const qreal x = point.x() - m_margin;
    if (accuracy == Qt::ExactHit && (x < text.x() || x > text.x() + text.naturalTextWidth()))
        return -1;
    // On a wrapped line from 20 with length 20, a point past the right edge gives column 20; one
    // step back returns 39, since lineAt(40) is the next line.
    int column = qBound(0, text.xToCursor(x), l.length);
    // Past the end of a wrapped line the caret stays on that line.
    if (!l.blockEnd && column == l.length && column > 0)
        --column;
    return l.start + column;
}

int TypingLayout::pageCount() const
{
    return 1;
}

QSizeF TypingLayout::documentSize() const
{
    // Uses the lines as they are, without ensureLaidOut(): setHeld() asks for the old size before
    // it rebuilds. Without wrapping, the widest line and both margins can widen the result.
    qreal width = m_pageWidth > 0 ? m_pageWidth : 0;
    if (lineWidth() >= Unbounded) {
        for (const Line &l : m_lines)
            width = qMax(width, l.layout->lineAt(0).naturalTextWidth() + 2 * m_margin);
    }
    const qreal height = m_lines.empty() ? 2 * m_margin : m_lines.back().y + m_lines.back().height + m_margin;
    return { width, height };
}

QRectF TypingLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (frame != document()->rootFrame())
        return {};
    return { QPointF(0, 0), documentSize() };
}

QRectF TypingLayout::blockBoundingRect(const QTextBlock &block) const
{
    // With edits pending in a hold, an empty rectangle is returned rather than forcing a full
    // layout.
    if (m_held && m_stale)
        return {};
    ensureLaidOut();
    if (m_lines.empty() || !block.isValid())
        return {};
    int i = lineAt(block.position());
    if (m_lines[i].start != block.position())
        return {};
    const qreal top = m_lines[i].y;
    qreal height = 0;
    // Adds up line heights to the line that ends the paragraph: three lines of 18 give 54.
    do
        height += m_lines[i].height;
    while (!m_lines[i++].blockEnd && i < int(m_lines.size()));
    return { m_margin, top, lineWidth() < Unbounded ? lineWidth() : documentSize().width() - 2 * m_margin, height };
}

QRectF TypingLayout::caretRect(int position) const
{
    ensureLaidOut();
    if (m_lines.empty())
        return {};
    const Line &l = m_lines[lineAt(position)];
    // The position is limited to the line's text, so one beyond it puts the caret at the line's
    // end.
    const qreal x = l.layout->lineAt(0).cursorToX(qBound(0, position - l.start, l.length));
    return { m_margin + x, l.y, qreal(qMax(1, cursorWidth())), l.height };
}

qreal TypingLayout::caretX(int position) const
{
    return caretRect(position).x();
}

int TypingLayout::positionOnLine(int position, int lines, qreal x) const
{
    ensureLaidOut();
    if (m_lines.empty())
        return position;
    // Negative lines go up; a move beyond either end stops at the first or last line.
    const int target = qBound(0, lineAt(position) + lines, int(m_lines.size()) - 1);
    const Line &l = m_lines[target];
    // x includes the margin, as caretX() returns it. Half the height keeps the point well inside
    // the target line.
    return hitTest(QPointF(x, l.y + l.height / 2), Qt::FuzzyHit);
}

int TypingLayout::lineStart(int position) const
{
    ensureLaidOut();
    return m_lines.empty() ? position : m_lines[lineAt(position)].start;
}

int TypingLayout::lineEnd(int position) const
{
    ensureLaidOut();
    if (m_lines.empty())
        return position;
    // For a wrapped line covering 20–39 this gives 39; a paragraph's last line gives the position
    // after its last character.
    const Line &l = m_lines[lineAt(position)];
    // The end of a wrapped line is the next line's start: the caret stops before the blank.
    return l.start + (!l.blockEnd && l.length > 0 ? l.length - 1 : l.length);
}

qreal TypingLayout::lineHeight(int position) const
{
    ensureLaidOut();
    return m_lines.empty() ? 0 : m_lines[lineAt(position)].height;
}

QList<TypingLayout::LineSpan> TypingLayout::lines() const
{
    ensureLaidOut();
    // Lengths leave out paragraph separators, so between paragraphs one position belongs to no
    // span.
    QList<LineSpan> spans;
    for (const Line &l : m_lines)
        spans.append({ l.start, l.length });
    return spans;
}
