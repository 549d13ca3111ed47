#pragma once
// The start page over the editor: what the IDE is for, the ways to begin (lesson 1, a sample,
// a new program, a file), the files used last, the three keys a beginner needs and the switch
// that shows the page at start-up. It only asks; the main window does what is asked.
#include <QFrame>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
struct Translations;

class StartPage : public QFrame {
    Q_OBJECT
public:
    StartPage(const Translations& translations, QWidget* parent);

    void set_recent_files(const QStringList& paths);
    // The keys as the menus carry them.
    void set_keys(const QKeySequence& compile, const QKeySequence& run, const QKeySequence& debug);
    void set_shown_at_startup(bool on);
    QPushButton* sample_button() const { return cmdOpenSample; }

signals:
    void lesson_requested();
    void sample_requested();
    void new_requested();
    void open_requested();
    void recent_requested(const QString& path);
    void shown_at_startup_changed(bool on);
    void close_requested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString tr_text(const char* english) const;
    QWidget* build_intro();
    QWidget* build_buttons();
    QWidget* build_keys();

    const Translations& translations_;
    QPushButton* cmdOpenSample = nullptr;
    QVBoxLayout* recent_list_ = nullptr;
    QLabel* key_labels_[3] = {};
    QCheckBox* chkShowAtStartup = nullptr;
};
