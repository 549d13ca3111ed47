#pragma once
// Syntax colouring of the "ASM_8086" definition. Style numbers are the font-style slots of
// the categories, so the foreground colour of style s is colour slot 4 + 2s and its
// background slot 5 + 2s.
#include <Qsci/qscilexercustom.h>
#include <QSet>
#include <QString>

class AsmLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    enum Category {
        Text = 0,
        Numbers = 1,
        Instructions = 2,
        Operators = 3,
        ProcMacro = 4,
        Comments = 5,
        Strings = 6,
        Directives = 8,
        SegmentReg = 9,
        Registers = 10,
        LineNumbers = 11
    };
    static constexpr int category_count = 12;

    explicit AsmLexer(QObject* parent = nullptr);
    const char* language() const override { return "ASM_8086"; }
    QString description(int style) const override;
    void styleText(int start, int end) override;
    const char* blockStart(int* style = nullptr) const override;
    const char* blockEnd(int* style = nullptr) const override;
    bool caseSensitive() const override { return false; }

    // The category of one upper-cased word, or Text when it is none of the lists.
    Category word_category(const QByteArray& upper_word) const;
    // Upper-cased word -> the case the definition writes it in (for keyword case).
    bool is_keyword(const QByteArray& upper_word) const;

private:
    void style_line(const QByteArray& line, int line_start);
    QSet<QByteArray> instructions_, block_words_, segment_regs_, registers_, directives_;
};
