#pragma once
// The source editor's own settings dialog: the hot keys that play the ten keystroke macros.
// OK writes them into the editor's hot-key table, which the option files keep.
#include <QDialog>
#include <array>

class QKeySequenceEdit;
class QsciEditor;
struct HotKey;
struct Translations;

class EditorSettingsDialog : public QDialog {
    Q_OBJECT
public:
    EditorSettingsDialog(QsciEditor& editor, const Translations& translations, QWidget* parent = nullptr);

    static constexpr int macro_count = 10;
    QKeySequenceEdit* macro_key(int slot) const { return keys_[static_cast<size_t>(slot)]; }

private:
    void apply();

    QsciEditor& editor_;
    std::array<QKeySequenceEdit*, macro_count> keys_{};
};

// The first two strokes of a key sequence as a hot key, and back; an empty sequence gives an
// empty key1.
HotKey hotkey_of(const QKeySequence& sequence);
QKeySequence sequence_of(const HotKey& key);
