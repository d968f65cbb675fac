/*
 * Installs itself as the Ui prompt responder for its lifetime. It turns any message box or modal
 * screen into a failure of the running test, and still gives the caller an answer so the code
 * under test can carry on.
 */
#include "tests/support/StrictPrompts.h"

#include <QDialog>
#include <QTest>

namespace tavrix::test {

// Instances must end in reverse order of creation, because the destructor puts back the responder
// that was current when this one was made.
StrictPrompts::StrictPrompts() : previous_(Ui::responder()) {
    Ui::setResponder(this);
}

StrictPrompts::~StrictPrompts() {
    Ui::setResponder(previous_);
}

// An Ok-only box can only get Ok and a YesNo box gets No; every set that offers Cancel gets
// Cancel.
Ui::Answer StrictPrompts::refusal(Ui::Buttons buttons) {
    switch (buttons) {
    case Ui::Buttons::Ok:
        return Ui::Answer::Ok;
    case Ui::Buttons::YesNo:
        return Ui::Answer::No;
    case Ui::Buttons::OkCancel:
    case Ui::Buttons::YesNoCancel:
    case Ui::Buttons::RetryCancel:
        break;
    }
    return Ui::Answer::Cancel;
}

Ui::Answer StrictPrompts::answer(const Ui::Message& m) {
    const QByteArray why =
        QStringLiteral("unexpected message \"%1\" titled \"%2\"").arg(m.text, m.title).toUtf8();
    QTest::qFail(why.constData(), __FILE__, __LINE__);
    return refusal(m.buttons);
}

int StrictPrompts::runModal(QDialog& dialog) {
    const QByteArray why =
        QStringLiteral("unexpected modal screen %1 (%2)")
            .arg(QString::fromLatin1(dialog.metaObject()->className()), dialog.objectName())
            .toUtf8();
    QTest::qFail(why.constData(), __FILE__, __LINE__);
    return QDialog::Rejected;
}

} // namespace tavrix::test
