#pragma once
// The number convertor: one 8- or 16-bit value shown in every radix and as characters, kept
// in step while the user types in any box. The hexadecimal box holds the master value.
#include <QWidget>

#include "ide/app_context.h"

class QLineEdit;
class QRadioButton;

class NumberConvertor : public QWidget {
    Q_OBJECT
public:
    explicit NumberConvertor(AppContext& ctx, QWidget* parent = nullptr);
    ~NumberConvertor() override;

    // Shows the window, restored when it was minimised.
    void DoShowMe();
    // Rewrites every box from the visible hexadecimal box, except the ones being typed in.
    void Update_from_Hex();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The boxes the user types decimal, octal, binary or characters into.
    enum Box { DecSigned, DecUnsigned, AsciiH, AsciiL, Oct, Bin, BoxCount };

    void build_controls();
    QLineEdit* make_box(const char* name, int max_length);
    void box_changed(Box box);
    void hex_changed();
    void mode_clicked();
    void apply_mode();
    bool eight_bit() const;
    int16_t typed_value(Box box) const;
    bool refuses_key(QObject* box, QChar upper) const;
    void set_text_unless_typing(Box box, const QString& text);
    void lower_flags();
    QString tr_text(const char* english) const;

    AppContext& ctx_;
    QRadioButton* opt16bit_ = nullptr;
    QRadioButton* opt8bit_ = nullptr;
    QLineEdit* hex16_box_ = nullptr;
    QLineEdit* hex8_box_ = nullptr;
    QLineEdit* boxes_[BoxCount] = {};

    bool updating_ = false;
    bool editing_[BoxCount] = {};  // editing_dec_signed … editing_bin
};
