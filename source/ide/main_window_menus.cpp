// The menu bar of the main window. Every item carries its control name as object name so
// the language file can translate it.
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ide/app_context.h"
#include "ide/help.h"
#include "ide/lessons_menu.h"
#include "ide/main_window.h"
#include "ide/main_window_commands.h"
#include "ide/sample_copies.h"
#include "ide/templates.h"
#include "ide/update_check.h"
#include "platform/qsci_editor_qt.h"

// Creates one menu entry and returns its action, so callers can hide it, disable it or keep a
// pointer to it. The shortcut is set only when one is given. The lambda drops the checked flag
// that triggered() passes, so an item that needs its check mark has to read it from the action.
// Using the window as the connection's context ends the connection when the window is destroyed.
QAction* MainWindow::add_item(QMenu* menu, const char* name, const QString& caption, std::function<void()> run,
                              const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return a;
}

// The order of the calls is the order of the menus on the bar. release_editor_keys() has to come
// last because it searches the window's finished actions for shortcuts, and an item added after it
// would not have its key freed in the editor. txtInput must already exist, since its command set
// is changed there.
void MainWindow::build_menus()
{
    menuBar()->addMenu(build_file_menu());
    menuBar()->addMenu(build_edit_menu());
    menuBar()->addMenu(build_bookmarks_menu());
    menuBar()->addMenu(build_macro_menu());
    menuBar()->addMenu(build_compile_menu());
    menuBar()->addMenu(build_debug_menu());
    menuBar()->addMenu(build_math_menu());
    menuBar()->addMenu(build_help_menu());
    release_editor_keys();
}

QMenu* MainWindow::build_file_menu()
{
    auto* m = new QMenu(tr_text("&File"), this);
    m->setObjectName("mnuFile");
    auto* n = m->addMenu(tr_text("&New"));
    n->setObjectName("mnuNew");
    add_item(n, "mnuNewCOM", tr_text("COM Template"), [this] { create_new_source(template_COM); });
    add_item(n, "mnuNewEXE", tr_text("EXE Template"), [this] { create_new_source(template_EXE); });
    add_item(n, "mnuNewBIN", tr_text("BIN Template"), [this] { create_new_source(template_BIN); });
    add_item(n, "mnuNewBOOT", tr_text("BOOT Template"), [this] { create_new_source(template_BOOT); });
    // The item is created and named like its neighbours and then hidden, so it stays out of the
    // menu while the action still exists under its object name.
    add_item(n, "mnuNewClean", tr_text("Clean"), [this] { create_new_source(template_CLEAN); })->setVisible(false);

    auto* s = m->addMenu(tr_text("&Samples"));
    s->setObjectName("mnuSamples");
    mnuSamples = s;
    // The position in this list decides both the object name and the sample number, counted from
    // 1: "Hello World !" at index 0 becomes mnuSample_ARR1 and calls open_sample(1), and "Snake"
    // at index 4 becomes mnuSample_ARR5. Reordering the captions therefore changes which number
    // each caption opens. The loop bound of 5 must match the list's length.
    const char* const samples[] = {"Hello World !", "Keyboard", "Colors", "Floating Point", "Snake"};
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "mnuSample_ARR" + QByteArray::number(i + 1);
        add_item(s, name.constData(), tr_text(samples[i]), [this, i] { open_sample(i + 1); });
    }
    auto* lessons = s->addMenu(tr_text("Lessons"));
    lessons->setObjectName("mnuSampleLessons");
    // The lessons menu gets a folder and a callback, so a lesson's path goes through
    // openSourceFile() just as the recent files' paths do.
    attach_lessons_menu(lessons, QString::fromStdString(ctx_.program_folder) + "/Samples/lessons",
                        [this](const QString& path) { openSourceFile(path); });
    s->addSeparator();
    add_item(s, "mnuSample_ARR99", tr_text("More Samples..."), [this] { open_sample(99); });

    add_item(
        m, "mnuOpen", tr_text("&Open..."), [this] { openSourceFile({}); }, QKeySequence::Open);
    // sOpenedFile is read when the item is chosen, not when the menu is built, so Save follows
    // whichever file is open at that moment. Save As uses the same method with an empty path.
    add_item(
        m, "mnuSave", tr_text("&Save"), [this] { save_source_file(sOpenedFile); }, QKeySequence::Save);
    add_item(m, "mnuSaveAs", tr_text("Save &As..."), [this] { save_source_file({}); });
    // Revert starts disabled and is decided afresh each time the File menu is about to open: it is
    // enabled only if original_of_copy() finds an original for the open file. It has no shortcut,
    // so checking at that moment is enough to keep the menu entry current.
    mnuRevert = add_item(m, "mnuRevert", tr_text("Revert to the original"), [this] { revert_to_original(); });
    mnuRevert->setEnabled(false);
    connect(m, &QMenu::aboutToShow, this,
            [this] { mnuRevert->setEnabled(!original_of_copy(sOpenedFile, ctx_).isEmpty()); });
    m->addSeparator();
    add_item(
        m, "mnuPrint", tr_text("&Print..."), [this] { print_source(); }, QKeySequence::Print);
    m->addSeparator();
    // The four recent-file slots are created empty and hidden. A slot opens the path held in its
    // action's data(), not its caption, so code that fills a slot must set the data as well as the
    // text and make it visible. The index is captured by value because the lambda runs long after
    // the loop has ended.
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "mnuRecent" + QByteArray::number(i + 1);
        mnuRecent[i] =
            add_item(m, name.constData(), {}, [this, i] { openSourceFile(mnuRecent[i]->data().toString()); });
        mnuRecent[i]->setVisible(false);
    }
    m->addSeparator();
    add_item(
        m, "mnuExit", tr_text("E&xit"), [this] { close(); }, QKeySequence("Ctrl+Q"));
    return m;
}

// Undo, redo and the clipboard actions are kept in members, and on_edit_menu_opening() runs each
// time the menu is about to show. Most other entries send a command number through
// run_editor_command(), while undo, redo and the clipboard items call the editor directly.
QMenu* MainWindow::build_edit_menu()
{
    mnuEdit = new QMenu(tr_text("&Edit"), this);
    mnuEdit->setObjectName("mnuEdit");
    QMenu* m = mnuEdit;
    connect(m, &QMenu::aboutToShow, this, &MainWindow::on_edit_menu_opening);
    mnuUndo = add_item(
        m, "mnuUndo", tr_text("&Undo"), [this] { txtInput->undo(); }, QKeySequence::Undo);
    mnuRedo = add_item(
        m, "mnuRedo", tr_text("&Redo"), [this] { txtInput->redo(); }, QKeySequence::Redo);
    m->addSeparator();
    mnuCut = add_item(
        m, "mnuCut", tr_text("Cu&t"), [this] { txtInput->cut(); }, QKeySequence("Ctrl+X"));
    mnuCopy = add_item(
        m, "mnuCopy", tr_text("&Copy"), [this] { txtInput->copy(); }, QKeySequence("Ctrl+C"));
    mnuPaste = add_item(
        m, "mnuPaste", tr_text("&Paste"), [this] { txtInput->paste(); }, QKeySequence("Ctrl+V"));
    add_item(
        m, "mnuSelectAll", tr_text("Select &All"), [this] { run_editor_command(ec_SelectAll); },
        QKeySequence("Ctrl+A"));
    m->addSeparator();
    add_item(
        m, "mnuFind", tr_text("&Find..."), [this] { delay_command(1); }, QKeySequence("Ctrl+F"));
    add_item(
        m, "mnuFindNext", tr_text("Find &Next"), [this] { delay_command(2); }, QKeySequence("F3"));
    add_item(
        m, "mnuReplace", tr_text("R&eplace..."), [this] { run_editor_command(ec_Replace); }, QKeySequence("Ctrl+H"));
    add_item(
        m, "mnuGoToLine", tr_text("&Go to Line..."), [this] { go_to_line(); }, QKeySequence("Ctrl+G"));
    m->addSeparator();
    // Tab and Shift+Tab belong to the editor; the captions only show them.
    add_item(m, "mnuIndent", tr_text("Indent       Tab"), [this] { run_editor_command(ec_Indent); });
    // Giving these two items real shortcuts would make release_editor_keys() look for the same
    // keys in the editor's command set and clear them there.
    add_item(m, "mnuOutdent", tr_text("Outdent    Shift+Tab"), [this] { run_editor_command(ec_Outdent); });

    auto* adv = m->addMenu(tr_text("Ad&vanced"));
    adv->setObjectName("mnuAdvanced");
    // The item is made checkable only after add_item() returns. That is early enough, because the
    // handler cannot run until the user chooses the item.
    mnuShowLineNumbers =
        add_item(adv, "mnuShowLineNumbers", tr_text("Show line numbers"), [this] { show_line_numbers_toggled(); });
    mnuShowLineNumbers->setCheckable(true);
    adv->addSeparator();
    add_item(adv, "mnuTabify", tr_text("Tabify Selection"), [this] { run_editor_command(ec_Tabify); });
    add_item(adv, "mnuUntabify", tr_text("Untabify Selection"), [this] { run_editor_command(ec_Untabify); });
    adv->addSeparator();
    add_item(
        adv, "mnuCommentBlock", tr_text("Comment Block"), [this] { comment_block(); }, QKeySequence("Ctrl+W"));
    add_item(
        adv, "mnuUncommentBlock", tr_text("Uncomment Block"), [this] { uncomment_block(); }, QKeySequence("Ctrl+E"));
    adv->addSeparator();
    add_item(
        adv, "mnuLowercase", tr_text("Lowercase selection"), [this] { run_editor_command(ec_Lowercase); },
        QKeySequence("Ctrl+L"));
    add_item(
        adv, "mnuUppercase", tr_text("Uppercase selection"), [this] { run_editor_command(ec_Uppercase); },
        QKeySequence("Ctrl+U"));
    adv->addSeparator();
    // The lambda reads mnuDisplayWhitespace through the window when it runs, by which time the
    // assignment from add_item() is complete.
    mnuDisplayWhitespace = add_item(adv, "mnuDisplayWhitespace", tr_text("Display Whitespace"), [this] {
        // The check mark is the menu's own state; the action flips it before this runs.
        run_editor_command(mnuDisplayWhitespace->isChecked() ? ec_ShowWhitespace : ec_HideWhitespace);
    });
    mnuDisplayWhitespace->setCheckable(true);
    return m;
}

QMenu* MainWindow::build_bookmarks_menu()
{
    auto* m = new QMenu(tr_text("&Bookmarks"), this);
    m->setObjectName("mnuBookmarks");
    add_item(
        m, "mnuToggleBookmark", tr_text("Toggle Bookmark"), [this] { run_editor_command(ec_ToggleBookmark); },
        QKeySequence("Ctrl+F2"));
    add_item(
        m, "mnuPrevBookmark", tr_text("Prev Bookmark"), [this] { run_editor_command(ec_PrevBookmark); },
        QKeySequence("Shift+F2"));
    add_item(
        m, "mnuNextBookmark", tr_text("Next Bookmark"), [this] { run_editor_command(ec_NextBookmark); },
        QKeySequence("F2"));
    m->addSeparator();
    add_item(m, "mnuFirstBookmark", tr_text("Jump To First"), [this] { run_editor_command(ec_FirstBookmark); });
    add_item(m, "mnuLastBookmark", tr_text("Jump To Last"), [this] { run_editor_command(ec_LastBookmark); });
    m->addSeparator();
    add_item(m, "mnuClearBookmarks", tr_text("Clear All Bookmarks"), [this] { run_editor_command(ec_ClearBookmarks); });
    return m;
}

// Play entries start disabled, and refresh_macro_menu() runs whenever the menu is about to open.
QMenu* MainWindow::build_macro_menu()
{
    mnuMacro = new QMenu(tr_text("&Macro"), this);
    mnuMacro->setObjectName("mnuMacro");
    connect(mnuMacro, &QMenu::aboutToShow, this, &MainWindow::refresh_macro_menu);
    // The playback command is computed as ec_PlayMacro1 + n, so the ten playback command numbers
    // must be consecutive. Index 0 gives mnuPlayMacro1 and ec_PlayMacro1; index 9 gives
    // mnuPlayMacro10 and ec_PlayMacro1 + 9. Only the words "Play Macro" go through translation,
    // with the number added afterwards.
    for (int n = 0; n < 10; ++n) {
        const QByteArray name = "mnuPlayMacro" + QByteArray::number(n + 1);
        mnuPlayMacro[n] = add_item(mnuMacro, name.constData(), tr_text("Play Macro") + " " + QString::number(n + 1),
                                   [this, n] { run_editor_command(ec_PlayMacro1 + n); });
        mnuPlayMacro[n]->setEnabled(false);
    }
    mnuMacro->addSeparator();
    add_item(
        mnuMacro, "mnuRepeatNext", tr_text("Repeat Next Command..."), [this] { run_editor_command(ec_RepeatNext); },
        QKeySequence("Ctrl+R"));
    add_item(mnuMacro, "mnuRecordMacro", tr_text("Record new Keystroke Macro"),
             [this] { run_editor_command(ec_RecordMacro); });
    return mnuMacro;
}

QMenu* MainWindow::build_compile_menu()
{
    auto* m = new QMenu(tr_text("&Compile"), this);
    m->setObjectName("mnuCompileMenu");
    // show_start_page() finds this action by the name "mnuCompile" to display its shortcut, so
    // renaming it would leave the start page with an empty key. The menu around it has a different
    // name, mnuCompileMenu.
    add_item(
        m, "mnuCompile", tr_text("Compile"), [this] { compile_command(); }, QKeySequence("F5"));
    add_item(m, "mnuSetOutputDir", tr_text("Set Output Directory..."), [this] { show_output_directory(); });
    return m;
}

QMenu* MainWindow::build_math_menu()
{
    auto* m = new QMenu(tr_text("M&ath"), this);
    m->setObjectName("mnuMath");
    add_item(m, "mnuEvaluator", tr_text("Expression Evaluator"), [this] { show_evaluator(); });
    add_item(m, "mnuConvertor", tr_text("Number Convertor"), [this] { show_number_convertor(); });
    return m;
}

QMenu* MainWindow::build_help_menu()
{
    auto* m = new QMenu(tr_text("&Help"), this);
    m->setObjectName("mnuHelp");
    add_item(m, "mnuStartPage", tr_text("Start Page"), [this] { show_start_page(); });
    add_item(
        m, "mnuDocumentation", tr_text("Documentation and Tutorials"), [this] { show_documentation(ctx_, this); },
        QKeySequence("F1"));
    add_item(m, "mnuCheckUpdate", tr_text("Check for an update..."), [this] { check_for_update(ctx_, this); });
    m->addSeparator();
    add_item(m, "mnuAbout", tr_text("About..."), [this] { show_about(); });
    return m;
}

// The editor's own key bindings would take the menus' shortcuts (Ctrl+L, Ctrl+U, Ctrl+E...).
void MainWindow::release_editor_keys()
{
    QsciCommandSet* commands = txtInput->standardCommands();
    // The search is recursive, so it also reaches actions inside submenus such as Advanced.
    // Actions without a shortcut are skipped.
    for (QAction* a : findChildren<QAction*>()) {
        const QKeySequence seq = a->shortcut();
        if (seq.isEmpty()) continue;
        // Only the first key combination of a sequence is compared, which covers the
        // single-combination shortcuts used in these menus. Ctrl+L, for instance, becomes one
        // integer holding both the Ctrl modifier and the L key, the form the editor's command set
        // works with.
        const int key = seq[0].toCombined();
        if (QsciCommand* c = commands->boundTo(key)) {
            // A command can have a main and an alternate key, and boundTo() may match either.
            // Clearing only the matching one leaves the command reachable through its other key.
            if (c->key() == key) c->setKey(0);
            if (c->alternateKey() == key) c->setAlternateKey(0);
        }
    }
}
