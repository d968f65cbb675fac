/*
 * Builds the report preview window: a toolbar for page moves, zoom, find, print, PDF and close, a
 * list of pages, and a ReportPageView over a shared ReportDocument. The caller calls
 * setReportSource and then viewReport, which prepares the document and lays out just enough for
 * the first page. A zero-interval timer then drives layoutMore, which runs layout steps in short
 * slices until the document is fully laid out. Last page, print, PDF export and find all need
 * every page, so each calls finishLayout first. updatePageControls keeps listed_ and complete_ in
 * step with the document and is where the end of layout is noticed.
 */
#include "reporting/frmReport.h"

#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "reporting/ReportPageView.h"
#include "reporting/Reports.h"
#include "ui/BusyCursor.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// Makes a toolbar button. A zero pixmap value means no icon. Auto-default is turned off so a
// focused button does not take Enter; only Print can take it, when PrintFocus makes it the
// default.
QPushButton* button(QWidget* parent, const char* name, const QString& text,
                    QStyle::StandardPixmap icon = {}) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    if (icon)
        b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmReport::frmReport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Report Window"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(1000, 760);
    setWindowState(Qt::WindowMaximized);

    btnFirst_ = button(this, "btnFirst", tr("First"), QStyle::SP_MediaSkipBackward);
    btnPrevious_ = button(this, "btnPrevious", tr("Previous"), QStyle::SP_MediaSeekBackward);
    lblPage_ = new QLabel(this);
    lblPage_->setObjectName(QStringLiteral("lblPage"));
    lblPage_->setMinimumWidth(110);
    lblPage_->setAlignment(Qt::AlignCenter);
    btnNext_ = button(this, "btnNext", tr("Next"), QStyle::SP_MediaSeekForward);
    btnLast_ = button(this, "btnLast", tr("Last"), QStyle::SP_MediaSkipForward);
    cboZoom_ = new QComboBox(this);
    cboZoom_->setObjectName(QStringLiteral("cboZoom"));
    // The item data encodes the zoom mode for zoomChanged: -1 fits the page width, 0 fits the
    // whole page, and any positive value is a percentage.
    cboZoom_->addItem(tr("Page width"), -1);
    cboZoom_->addItem(tr("Whole page"), 0);
    for (int p : {50, 75, 100, 125, 150, 200})
        cboZoom_->addItem(QStringLiteral("%1%").arg(p), p);
    txtFind_ = new QLineEdit(this);
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    txtFind_->setPlaceholderText(tr("Find text"));
    txtFind_->setClearButtonEnabled(true);
    txtFind_->setMaximumWidth(220);
    btnFind_ = button(this, "btnFind", tr("&Find"));
    btnPrint_ = button(this, "btnPrint", tr("&Print..."));
    btnExport_ = button(this, "btnExport", tr("Save as P&DF..."), QStyle::SP_DialogSaveButton);
    btnClose_ = button(this, "btnClose", tr("&Close"), QStyle::SP_DialogCloseButton);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnFirst_, btnPrevious_, lblPage_, btnNext_, btnLast_, cboZoom_})
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(txtFind_);
    bar->addWidget(btnFind_);
    bar->addStretch(1);
    bar->addWidget(btnPrint_);
    bar->addWidget(btnExport_);
    bar->addWidget(btnClose_);

    lstPages_ = new QListWidget(this);
    lstPages_->setObjectName(QStringLiteral("lstPages"));
    lstPages_->setFixedWidth(96);
    view_ = new ReportPageView(this);
    auto* pages = new QHBoxLayout;
    pages->setSpacing(0);
    pages->addWidget(lstPages_);
    pages->addWidget(view_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addLayout(pages, 1);

    // With a zero interval the timeout fires whenever the event loop is idle, so layout runs
    // between user events.
    layoutTimer_ = new QTimer(this);
    layoutTimer_->setInterval(0);
    connect(layoutTimer_, &QTimer::timeout, this, &frmReport::layoutMore);
    connect(btnFirst_, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(btnPrevious_, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(btnNext_, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    // Last must finish layout first, because pageCount only counts the pages that are ready so
    // far.
    connect(btnLast_, &QPushButton::clicked, this, [this] {
        finishLayout();
        showPage(pageCount() - 1);
    });
    connect(cboZoom_, &QComboBox::currentIndexChanged, this, &frmReport::zoomChanged);
    connect(view_, &ReportPageView::zoomStepped, this, [this](int delta) {
        // Wheel steps are clamped to index 2 and above, so they move only among the percentages
        // (50 to 200) and never land on the two fit modes. At 50% a step of -1 stays at index 2.
        cboZoom_->setCurrentIndex(std::clamp(cboZoom_->currentIndex() + delta, 2, cboZoom_->count() - 1));
    });
    connect(view_, &ReportPageView::pageChanged, this, &frmReport::updatePageControls);
    // Clearing the list reports row -1, which is ignored. updatePageControls blocks this signal
    // while it sets the row, so showing a page does not call back into showPage.
    connect(lstPages_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showPage(row);
    });
    connect(btnFind_, &QPushButton::clicked, this, [this] { findText(txtFind_->text()); });
    connect(txtFind_, &QLineEdit::returnPressed, this, [this] { findText(txtFind_->text()); });
    connect(btnPrint_, &QPushButton::clicked, this, &frmReport::printReport);
    connect(btnExport_, &QPushButton::clicked, this, &frmReport::exportPdf);
    connect(btnClose_, &QPushButton::clicked, this, &QDialog::reject);
    // Applies the default options (PageList on, the rest off) before any setViewerOption call.
    applyOptions();
    updatePageControls();
}

frmReport::~frmReport() = default;

// Stops the timer so that no further layout steps reach the old document. Resets the page list and
// completion state so they are rebuilt for the new one. No layout happens here; viewReport starts
// it.
void frmReport::setReportSource(std::shared_ptr<ReportDocument> document) {
    layoutTimer_->stop();
    document_ = std::move(document);
    view_->setDocument(document_);
    lstPages_->clear();
    listed_ = 0;
    complete_ = false;
    updatePageControls();
}

void frmReport::setViewerOption(ViewerOption option, bool on) {
    // The options are indexed by their enum values 1 to 4, so slot 0 of the five-entry array is
    // never used.
    options_[option] = on;
    applyOptions();
}

bool frmReport::viewerOption(ViewerOption option) const {
    return options_[option];
}

// With PrintFocus on, Print becomes the default button and the focus proxy, so Enter prints at
// once. Otherwise the page view takes the focus.
void frmReport::applyOptions() {
    lstPages_->setVisible(options_[PageList]);
    txtFind_->setVisible(options_[FindText]);
    btnFind_->setVisible(options_[FindText]);
    if (options_[PrintFocus]) {
        btnPrint_->setDefault(true);
        btnPrint_->setFocus();
        setFocusProxy(btnPrint_);
    } else {
        btnPrint_->setDefault(false);
        setFocusProxy(view_);
    }
}

// On a ReportError from preparing or laying out, the error is shown and false is returned. The
// loop stops once one page is ready or layoutStep reports that there is nothing more to do, so an
// empty report can end with zero pages.
bool frmReport::viewReport() {
    if (!document_ || !document_->isOpen()) {
        Ui::message(tr("There is no report to show."), Ui::appTitle(), Ui::Icon::Critical);
        return false;
    }
    try {
        Ui::BusyCursor busy;
        if (!document_->isPrepared())
            document_->prepare();
        // The first page at once; the others while the window is open.
        while (document_->pagesReady() < 1 && !document_->layoutStep()) {
        }
    } catch (const ReportError& e) {
        Reports::showError(e);
        return false;
    }
    complete_ = document_->isLaidOut();
    view_->setDocument(document_);
    updatePageControls();
    // Background layout is started only when pages remain to be laid out.
    if (!complete_)
        layoutTimer_->start();
    return true;
}

void frmReport::showModeless() {
    setAttribute(Qt::WA_DeleteOnClose);
    show();
}

// One timer tick. If the document is gone or unprepared, the timer stops. Otherwise layout steps
// run until about 30 ms have passed or layout ends, so a long report never freezes the window. At
// least one step always runs. The timer stops on an error, so that error is shown once.
void frmReport::layoutMore() {
    if (!document_ || !document_->isPrepared()) {
        layoutTimer_->stop();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    try {
        while (slice.elapsed() < 30 && !document_->layoutStep()) {
        }
    } catch (const ReportError& e) {
        layoutTimer_->stop();
        Reports::showError(e);
        return;
    }
    if (document_->isLaidOut()) {
        layoutTimer_->stop();
        complete_ = true;
        view_->refresh(); // the footers now know the page count
    }
    updatePageControls();
}

// Returns at once when layout is already complete. Otherwise it repeats layoutMore slices under a
// busy cursor until the document reports it is laid out.
void frmReport::finishLayout() {
    if (!document_ || !document_->isPrepared() || complete_)
        return;
    Ui::BusyCursor busy;
    while (!document_->isLaidOut())
        layoutMore();
}

int frmReport::currentPage() const {
    return view_->page();
}

int frmReport::pageCount() const {
    return document_ && document_->isPrepared() ? document_->pagesReady() : 0;
}

// Asking for a page beyond those ready while layout still runs finishes layout first. The page is
// then clamped to the known range: Previous on page 0 asks for -1 and gets 0, and with no pages
// the result is 0.
void frmReport::showPage(int page) {
    if (!document_ || !document_->isPrepared())
        return;
    if (page >= document_->pagesReady() && !complete_)
        finishLayout();
    view_->setPage(std::clamp(page, 0, std::max(0, pageCount() - 1)));
    updatePageControls();
}

// Also notices completion when another caller drove layout to the end, then stops the timer and
// refreshes the view. While more pages may follow, the label reads, for example, "Page 3 of 10+",
// and Next and Last stay enabled even on the last known page. listed_ makes the list grow only by
// the new pages: with listed_ 2 and count 5, it adds Page 3 to Page 5.
void frmReport::updatePageControls() {
    if (!complete_ && document_ && document_->isLaidOut()) {
        // Laid out to the end, here or by a caller that asked for the page count.
        complete_ = true;
        layoutTimer_->stop();
        view_->refresh();
    }
    const int count = pageCount();
    const int page = currentPage();
    if (count == 0)
        lblPage_->clear();
    else
        lblPage_->setText(complete_ ? tr("Page %1 of %2").arg(page + 1).arg(count)
                                    : tr("Page %1 of %2+").arg(page + 1).arg(count));
    btnFirst_->setEnabled(page > 0);
    btnPrevious_->setEnabled(page > 0);
    btnNext_->setEnabled(page + 1 < count || (!complete_ && count > 0));
    btnLast_->setEnabled(page + 1 < count || (!complete_ && count > 0));
    btnPrint_->setEnabled(count > 0);
    btnExport_->setEnabled(count > 0);
    const QSignalBlocker block(lstPages_);
    for (; listed_ < count; ++listed_)
        lstPages_->addItem(tr("Page %1").arg(listed_ + 1));
    if (page < lstPages_->count())
        lstPages_->setCurrentRow(page);
}

void frmReport::zoomChanged() {
    const int value = cboZoom_->currentData().toInt();
    if (value < 0)
        view_->setZoom(ReportPageView::Zoom::PageWidth);
    else if (value == 0)
        view_->setZoom(ReportPageView::Zoom::WholePage);
    else
        view_->setZoom(ReportPageView::Zoom::Percent, value);
}

// Finishes layout before opening the dialog so that the page range can reach the real last page. A
// false result from print gives a warning and keeps the window open; CloseAfterPrint closes it
// only after a successful print.
void frmReport::printReport() {
    if (!document_ || !document_->isPrepared())
        return;
    finishLayout();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    printer.setPageLayout(document_->pageLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print %1").arg(windowTitle()));
    dialog.setMinMax(1, pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (Ui::runModal(dialog) != QDialog::Accepted)
        return;
    bool printed = false;
    try {
        Ui::BusyCursor busy;
        printed = document_->print(printer);
    } catch (const ReportError& e) {
        Reports::showError(e);
        return;
    }
    if (!printed) {
        Ui::message(
            tr("The report could not be sent to the printer %1. Nothing was printed; you can try again or "
               "save the report as a PDF file.")
                .arg(printer.printerName()),
            Ui::appTitle(), Ui::Icon::Warning);
        return;
    }
    if (options_[CloseAfterPrint])
        accept();
}

// Starts from the report title, or the window title when there is none. Appends the first
// parameter's value unless it is empty or already in the name; date parameters are written as
// yyyy-MM-dd. Characters not allowed in Windows file names become spaces, which simplified() then
// collapses: title "MRI Result" with value "26000010" gives "MRI Result 26000010.pdf".
QString frmReport::proposedPdfName() const {
    QString name = !document_ || document_->title().isEmpty() ? windowTitle() : document_->title();
    if (document_) {
        const QList<ReportDocument::ParameterField> fields = document_->parameterFields();
        if (!fields.isEmpty()) {
            // Several slips saved from one day's work must not all propose the same file.
            const QVariant key = document_->parameterValue(fields.first().name);
            const QString keyText = key.typeId() == QMetaType::QDate || key.typeId() == QMetaType::QDateTime
                                        ? key.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                                        : key.toString().trimmed();
            if (!keyText.isEmpty() && !name.contains(keyText))
                name += u' ' + keyText;
        }
    }
    name.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|]+)")), QStringLiteral(" "));
    return name.simplified() + QStringLiteral(".pdf");
}

// Opens in the user's Documents folder and adds .pdf when the typed name has no suffix.
// finishLayout sits inside the try, so layout errors are reported like export errors.
void frmReport::exportPdf() {
    if (!document_ || !document_->isPrepared())
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(this, tr("Save the report as PDF"), folder, tr("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposedPdfName());
    if (Ui::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    try {
        Ui::BusyCursor busy;
        finishLayout();
        document_->exportPdf(path);
    } catch (const ReportError& e) {
        Reports::showError(e);
    }
}

// Searches for the trimmed text without regard to case. The search starts at the page after the
// current one and wraps around, so the current page is checked last: with 5 pages and page 3
// current, the order is 4, 0, 1, 2, 3. Blank text returns false without a message.
bool frmReport::findText(const QString& text) {
    if (!document_ || !document_->isPrepared() || text.trimmed().isEmpty())
        return false;
    finishLayout();
    const int count = pageCount();
    for (int step = 1; step <= count; ++step) {
        const int page = (currentPage() + step) % count;
        if (document_->pageText(page).contains(text.trimmed(), Qt::CaseInsensitive)) {
            showPage(page);
            return true;
        }
    }
    Ui::message(tr("\"%1\" is not in this report.").arg(text.trimmed()), Ui::appTitle(),
                Ui::Icon::Information);
    return false;
}

// Page Down and Page Up move by one page with any modifiers. Home, End and P act only with Ctrl,
// and Ctrl+F only when the find box is shown. Every other key goes to QDialog, which handles
// Escape and Enter.
void frmReport::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(currentPage() + 1);
        return;
    case Qt::Key_PageUp:
        showPage(currentPage() - 1);
        return;
    case Qt::Key_Home:
        if (ctrl) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (ctrl) {
            finishLayout();
            showPage(pageCount() - 1);
            return;
        }
        break;
    case Qt::Key_P:
        if (ctrl) {
            printReport();
            return;
        }
        break;
    case Qt::Key_F:
        if (ctrl && options_[FindText]) {
            txtFind_->setFocus();
            txtFind_->selectAll();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tavrix
