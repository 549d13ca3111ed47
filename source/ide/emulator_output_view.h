#pragma once
// Everything the program printed through DOS and the BIOS teletype, as a text that scrolls,
// selects and copies, in the DOS character set.
#include <QPlainTextEdit>
#include <string>

class EmulatorOutputView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EmulatorOutputView(QWidget* parent = nullptr);
    // Appends what the program printed since the last call (CR LF ends a line).
    void append_output(const std::string& bytes);
    // A new run: the text starts empty.
    void restart();

private:
    bool after_cr_ = false;  // the last byte appended was a CR: an LF next ends the same line
};

// The printed bytes as text: CR LF, LF and a lone CR end a line; BEL is heard, not shown;
// other bytes are the DOS characters they print as.
QString printed_text(const std::string& bytes, bool& after_cr);
