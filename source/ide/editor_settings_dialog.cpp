/*
 * Shows one key field per macro slot, filled from the editor's hot-key table, and on OK writes the
 * fields back into that table. hotkey_of and sequence_of translate between Qt's key sequences and
 * the editor's pairs of modifier bits and key name: the constructor uses one direction, apply the
 * other. The dialog holds a reference to the editor, which must outlive it. Cancel leaves the
 * table as it was, since nothing is written before OK.
 */
#include "ide/editor_settings_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/main_window_commands.h"
#include "platform/qsci_editor_qt.h"
#include "settings/language_qt.h"

namespace {

// Shift counts 1, Ctrl 2 and Alt 4, so Ctrl+Shift gives 3; other modifiers are dropped.
// modifiers_of_bits must keep to the same bits.
int modifier_bits(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

Qt::KeyboardModifiers modifiers_of_bits(int bits)
{
    Qt::KeyboardModifiers m;
    if (bits & 1) m |= Qt::ShiftModifier;
    if (bits & 2) m |= Qt::ControlModifier;
    if (bits & 4) m |= Qt::AltModifier;
    return m;
}

// The key's name as the editor compares it when a key is pressed.
QString key_name(Qt::Key key)
{
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

QKeyCombination combination(int bits, const QString& name)
{
    // A name that parses to an empty sequence becomes Key_unknown, because key[0] needs at least
    // one stroke.
    const QKeySequence key = QKeySequence::fromString(name, QKeySequence::PortableText);
    return QKeyCombination(modifiers_of_bits(bits), key.isEmpty() ? Qt::Key_unknown : key[0].key());
}

}  // namespace

HotKey hotkey_of(const QKeySequence& sequence)
{
    HotKey k;
    if (sequence.isEmpty()) return k;
    k.modifiers1 = modifier_bits(sequence[0].keyboardModifiers());
    k.key1 = key_name(sequence[0].key());
    // A QKeySequence can hold four strokes; those after the second are dropped, as a HotKey has
    // room for two.
    if (sequence.count() > 1) {
        k.modifiers2 = modifier_bits(sequence[1].keyboardModifiers());
        k.key2 = key_name(sequence[1].key());
    }
    return k;
}

QKeySequence sequence_of(const HotKey& key)
{
    if (key.key1.isEmpty()) return {};
    if (key.key2.isEmpty()) return QKeySequence(combination(key.modifiers1, key.key1));
    return QKeySequence(combination(key.modifiers1, key.key1), combination(key.modifiers2, key.key2));
}

EditorSettingsDialog::EditorSettingsDialog(QsciEditor& editor, const Translations& translations, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), editor_(editor)
{
    const auto tr = [&](const char* english) { return cMT(translations, QString::fromLatin1(english)); };
    setObjectName("frmEditorSettings");
    setWindowTitle(tr("Editor Settings"));
    if (parent) setWindowIcon(parent->window()->windowIcon());
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Hot keys of the keystroke macros (one or two strokes):"), this), 0, 0, 1, 3);
    for (int n = 0; n < macro_count; ++n) {
        // A macro without a hot key gets an empty HotKey, which sequence_of turns into an empty
        // field.
        auto* edit =
            new QKeySequenceEdit(sequence_of(editor_.first_hotkey(ec_PlayMacro1 + n).value_or(HotKey{})), this);
        edit->setObjectName(QString("keyPlayMacro%1").arg(n + 1));
        auto* clear = new QPushButton(tr("Clear"), this);
        clear->setObjectName(QString("cmdClearPlayMacro%1").arg(n + 1));
        connect(clear, &QPushButton::clicked, edit, &QKeySequenceEdit::clear);
        grid->addWidget(new QLabel(tr("Play Macro") + " " + QString::number(n + 1), this), n + 1, 0);
        grid->addWidget(edit, n + 1, 1);
        grid->addWidget(clear, n + 1, 2);
        keys_[static_cast<size_t>(n)] = edit;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

void EditorSettingsDialog::apply()
{
    for (int n = 0; n < macro_count; ++n) {
        // All old hot keys of the command go first, not just the one shown. A cleared field
        // therefore leaves the macro without any key, and a changed one does not leave the former
        // key working beside it.
        const int command = ec_PlayMacro1 + n;
        while (auto old = editor_.first_hotkey(command)) editor_.unregister_hotkey(*old);
        const HotKey k = hotkey_of(keys_[static_cast<size_t>(n)]->keySequence());
        // A key given to this macro is taken from whatever command had it before.
        if (!k.key1.isEmpty()) editor_.register_hotkey(k, command);
    }
}
