#pragma once

#include "ui/Screen.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tavrix::Ui {
class ListGrid;
class NoticeLine;
} // namespace tavrix::Ui

namespace tavrix {

class TypingRing;

// "Interpretation": the coded interpretation templates that "C&oded" puts into
// a result. The listing searches them; New and Edit open one template (code,
// description, section, text) on the second tab, and Save adds or changes it.
class frmInterpretBuild : public Ui::Screen {
    Q_OBJECT
public:
    enum Tab { ListingTab = 0, EditTab = 1 };

    explicit frmInterpretBuild(QWidget* parent = nullptr);

protected:
    void opening() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void loadList();
    void newTemplate();
    void editTemplate();
    void save();
    void cancel();
    void pickSection(const QString& seed);
    // True when nothing typed is in the way, or the user lets it go.
    bool entryMayBeDropped();
    void clearFields();
    void backToListing();

    QTabWidget* tabBuild_;
    QLineEdit* txtSearch_;
    Ui::ListGrid* grdTable_;
    Ui::NoticeLine* notice_; // a search that found nothing
    QLineEdit* txtCode_;
    QLineEdit* txtDescription_;
    QLineEdit* txtSectionID_;
    QPushButton* cmdSection_;
    QLineEdit* txtSection_;
    QPlainTextEdit* txtInterpretation_;
    TypingRing* img_;
    QPushButton* cmdNew_;
    QPushButton* cmdEdit_;
    QPushButton* cmdRefresh_;
    QPushButton* cmdClose_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
};

} // namespace tavrix
