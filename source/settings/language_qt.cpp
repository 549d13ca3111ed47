/*
 * Puts the texts of a window's language block on its controls, menus and actions, and converts
 * between Windows-1252 strings and QString. Load_from_Lang_File reads the file afresh on each
 * call, finds the block by the window's objectName and hands it to apply_block, which looks up one
 * object per entry. The first error stops the block and is shown once; texts set before it stay
 * translated.
 */
#include "settings/language_qt.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "platform/text_encoding.h"
#include "settings/language_file.h"
#include "settings/paths.h"
#include "settings/translations.h"

namespace {

bool names_match(const QString& object_name, const ControlText& c)
{
    const QString name = QString::fromLatin1(c.name.c_str());
    // -1 marks a control outside an array, matched by its bare name. Otherwise Cmd with index 2
    // matches both "Cmd(2)" and "Cmd2".
    if (c.index == -1) return object_name.compare(name, Qt::CaseInsensitive) == 0;
    const QString index = QString::number(c.index);
    return object_name.compare(name + "(" + index + ")", Qt::CaseInsensitive) == 0 ||
           object_name.compare(name + index, Qt::CaseInsensitive) == 0;
}

QObject* find_control(QWidget& window, const ControlText& c)
{
    // findChildren goes through all descendants, not just direct children, but leaves out the
    // window itself. The first match wins.
    for (QObject* o : window.findChildren<QObject*>()) {
        if (names_match(o->objectName(), c)) return o;
        const QVariant index = o->property("index");
        // isValid matters for index 0: an object without the property gives an invalid QVariant,
        // whose toInt() is 0 as well.
        if (c.index >= 0 && index.isValid() && index.toInt() == c.index &&
            o->objectName().compare(QString::fromLatin1(c.name.c_str()), Qt::CaseInsensitive) == 0)
            return o;
    }
    return nullptr;
}

QStringList values_of(const ControlText& c)
{
    QStringList lines;
    for (const auto& v : c.values) lines << from_cp1252(v);
    return lines;
}

void replace_items(QComboBox* combo, const QStringList& items)
{
    // Only entries the list already has are renamed, so their number and positions stay the same:
    // five values for three entries set three.
    for (int i = 0; i < items.size() && i < combo->count(); ++i) combo->setItemText(i, items[i]);
}

void replace_items(QListWidget* list, const QStringList& items)
{
    for (int i = 0; i < items.size() && i < list->count(); ++i) list->item(i)->setText(items[i]);
}

// Sets the control's text by its kind; controls without a text are left as they are.
void set_texts(QObject* o, const QStringList& values)
{
    // Needs at least one value, which apply_block checks before the call.
    const QString first = values.first();
    // The two multi-line editors take every value line and the lists take one line per entry; the
    // other kinds use the first line only.
    if (auto* p = qobject_cast<QPlainTextEdit*>(o)) p->setPlainText(values.join('\n'));
    else if (auto* t = qobject_cast<QTextEdit*>(o)) t->setPlainText(values.join('\n'));
    else if (auto* l = qobject_cast<QLineEdit*>(o)) l->setText(first);
    else if (auto* c = qobject_cast<QComboBox*>(o)) replace_items(c, values);
    else if (auto* w = qobject_cast<QListWidget*>(o)) replace_items(w, values);
    else if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(first);
    else if (auto* lb = qobject_cast<QLabel*>(o)) lb->setText(first);
    else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(first);
    else if (auto* m = qobject_cast<QMenu*>(o)) m->setTitle(first);
    else if (auto* a = qobject_cast<QAction*>(o)) a->setText(first);
}

// Empty when the tool tip was set; otherwise why not.
QString set_tooltip(QObject* o, const QString& tip)
{
    // QAction is no QWidget, so it needs its own branch.
    if (auto* w = qobject_cast<QWidget*>(o)) w->setToolTip(tip);
    else if (auto* a = qobject_cast<QAction*>(o)) a->setToolTip(tip);
    else return "The control has no tool tip: " + o->objectName();
    return {};
}

// Applies the controls in order; the first failure ends the block and is returned.
QString apply_block(QWidget& window, const FormBlock& block)
{
    if (block.caption) window.setWindowTitle(from_cp1252(*block.caption));
    for (const auto& c : block.controls) {
        QObject* o = find_control(window, c);
        // The index is added to the message only for a real array member; the mark for a malformed
        // index, -2, is left out.
        if (!o) return "Control not found: " + from_cp1252(c.name) + (c.index >= 0 ? QString("(%1)").arg(c.index) : "");
        // An entry without value lines keeps the control's present text but can still set its tool
        // tip.
        if (!c.values.empty()) set_texts(o, values_of(c));
        if (c.tooltip)
            if (QString error = set_tooltip(o, from_cp1252(*c.tooltip)); !error.isEmpty()) return error;
    }
    return {};
}

void report(QWidget& window, const QString& text)
{
    // Not modal, so a window can go on loading while the message stands.
    auto* box = new QMessageBox(QMessageBox::Critical, window.windowTitle(), text, QMessageBox::Ok, &window);
    box->setObjectName("Load_from_Lang_File_error");
    // The box frees itself when closed; if the window goes first, it deletes the box as its child.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

}  // namespace

QString from_cp1252(const std::string& text)
{
    return QString::fromStdString(cp1252_to_utf8(text));
}

std::string to_cp1252(const QString& text)
{
    return utf8_to_cp1252(text.toStdString());
}

QString cMT(const Translations& t, const QString& text)
{
    // The std::string argument selects the core cMT, so this does not call itself.
    return from_cp1252(cMT(t, to_cp1252(text)));
}

bool Load_from_Lang_File(QWidget& window, const Translations& t)
{
    // A language file removed while the program runs only stops the translation.
    if (!t.lang_exists || !file_exists(t.lang_path)) return false;
    const std::string name = window.objectName().toStdString();
    LanguageLines file = read_language_lines(t.lang_path);
    QString error = from_cp1252(file.error);
    if (error.isEmpty())
        if (auto block = find_form_block(file.lines, name)) error = apply_block(window, *block);
    if (!error.isEmpty()) report(window, "Load_from_Lang_File:" + window.objectName() + " - " + error);
    return false;
}
