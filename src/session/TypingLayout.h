#pragma once

#include <QAbstractTextDocumentLayout>
#include <QTextLayout>
#include <QTextOption>

#include <memory>
#include <vector>

// The input window's document layout. It breaks paragraphs into lines the way Qt's own layout
// does (greedily, at the same break opportunities), but keeps every visual line with its own
// shaped text and, after a change, lays out again only from the line before the change until a
// line starts where one started before: from there on greedy breaking gives the same lines.
// Qt's own layout itemises, shapes and breaks a changed paragraph whole, so in the one long
// paragraph of a pasted text every key cost time that grew with the text typed.
//
// Paragraphs take the document's font, text option and margin and their own alignment; the
// characters keep their formats. Blocks hold no QTextLayout lines of their own: a text window
// using this layout takes caret rectangles and line moves from here (see TypingEdit).
class TypingLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT
public:
    explicit TypingLayout(QTextDocument *document);
    ~TypingLayout() override;

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // The caret at a document position, in document coordinates.
    QRectF caretRect(int position) const;
    qreal caretX(int position) const;
    // The position nearest to x on the visual line `lines` lines below the one holding position
    // (above when negative), staying on the first or last line.
    int positionOnLine(int position, int lines, qreal x) const;
    // The first position of the visual line holding position, and its last one the caret can
    // take on that line.
    int lineStart(int position) const;
    int lineEnd(int position) const;
    qreal lineHeight(int position) const;

    // The visual lines as document positions, for tests.
    struct LineSpan
    {
        int start;
        int length;
        bool operator==(const LineSpan &) const = default;
    };
    QList<LineSpan> lines() const;
    // How many lines the last change laid out.
    int linesLaidOut() const { return m_laidOut; }

    // While held, changes only mark the lines as stale: a window not shown yet has no width of its
    // own, and every change (the saved text, a font, each width its layout tries) would lay out
    // the whole text in narrow lines again. Releasing lays out once; a question about the lines
    // in between lays them out at once, but for the text control's own question on every caret
    // move (`blockBoundingRect`), which only serves to scroll a window on screen.
    void setHeld(bool held);
    bool isHeld() const { return m_held; }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct Line
    {
        int start = 0;  // document position of the first character
        int length = 0; // characters on the line, its trailing blanks included
        bool blockStart = false;
        bool blockEnd = false;
        qreal y = 0;
        qreal height = 0;
        // The text from the line's start, with one line laid out in it.
        std::unique_ptr<QTextLayout> layout;
    };
    struct Paragraph;

    void layoutAll();
    Line makeLine(const Paragraph &paragraph, int offset);
    Paragraph paragraph(const QTextBlock &block) const;
    // Whether the settings every line was laid out with still hold.
    bool settingsChanged() const;
    void rememberSettings();
    // The index of the line holding a document position (the line it starts, at a wrap).
    int lineAt(int position) const;
    int lineAtY(qreal y) const;
    qreal lineWidth() const;
    int cursorWidth() const;
    void placeLines(int from);
    // Lays out a stale text now (every query but the document's size asks first).
    void ensureLaidOut() const;

    std::vector<Line> m_lines;
    qreal m_margin = 0;
    qreal m_pageWidth = -1;
    QFont m_font;
    QTextOption m_option;
    int m_chunk = 160; // characters a new line's text starts with
    int m_laidOut = 0;
    bool m_held = false;
    bool m_stale = false;
};
