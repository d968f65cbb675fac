#pragma once

#include <QFrame>

class QLabel;

namespace tavrix {

// The announcement of discharge notices in the main window's top bar: it says
// "You have a discharge notice!" and "Double Click on the wizard." each time it
// announces, and a double-click on it opens the notices. While this program
// has no discharge screens the second sentence says so instead of asking for
// a double-click that would do nothing.
class DischargeNotifier : public QFrame {
    Q_OBJECT
public:
    static constexpr char FirstSentence[] = "You have a discharge notice!";
    static constexpr char SecondSentence[] = "Double Click on the wizard.";
    static constexpr char NotOpenable[] = "This workstation cannot open them.";

    explicit DischargeNotifier(QWidget* parent = nullptr);

    void announce(); // shows it with both sentences
    QString sentences() const;
    void setOpenable(bool openable);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QLabel* first_;
    QLabel* second_;
    bool openable_ = true;
};

} // namespace tavrix
