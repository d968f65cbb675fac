/*
 * Loads a report template, compiles its page header, body and page footer as mustache templates,
 * and keeps the parameter values and named texts that fill them. prepare() gathers the data
 * through ReportData::build on a connection, fills the body once, turns the template's page size
 * and millimetre margins into 96-per-inch layout units, and builds a ReportLayout whose header and
 * footer callbacks are filled again for each page. Setting a parameter, a text or the connection
 * drops the layout; render(), pageCount(), pageText(), exportPdf(), print() and printDirect()
 * rebuild it on demand. open() must come first: prepare() and pageLayout() throw a ReportError
 * while no template is open.
 */
#include "reporting/ReportDocument.h"

#include "data/DbError.h"
#include "data/SessionContext.h"
#include "reporting/DirectPrintCapture.h"
#include "reporting/ReportData.h"
#include "reporting/ReportError.h"
#include "reporting/ReportFormat.h"
#include "reporting/ReportLayout.h"
#include "reporting/Reports.h"
#include "reporting/frmReport.h"
#include "ui/Prompts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace tavrix {

namespace km = kainjow::mustache;

namespace {

// Units of the layout: a point is 1/72 inch, so points convert by 96/72 = 1.333 (a 595.3 pt wide
// sheet is 793.7 units) and millimetres by 96/25.4 = 3.78.
constexpr qreal LayoutDpi = 96.0;

// The fonts beside the templates, so a PDF looks the same on every workstation.
void loadReportFonts() {
    // The flag is set only once an application object exists, so a call made before one exists
    // returns early and a later call still loads the fonts; after that, every call returns at
    // once.
    static bool loaded = false;
    if (loaded || !QGuiApplication::instance())
        return;
    loaded = true;
    const QDir dir(Reports::programPath(QStringLiteral("\\Report\\fonts")));
    for (const QString& f : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        QFontDatabase::addApplicationFont(dir.filePath(f));
}

// Parses one part of a template and throws a ReportError naming that part when it does not parse,
// so open() fails before the template is kept.
std::unique_ptr<km::mustache> compile(const QString& path, const QString& part, const QString& text) {
    auto m = std::make_unique<km::mustache>(text.toStdString());
    if (!m->is_valid())
        throw ReportError(path, QStringLiteral("the %1 does not parse: %2.")
                                    .arg(part, QString::fromStdString(m->error_message())));
    // Values are escaped when they are read, once; the template's own text is HTML.
    m->set_custom_escape([](const std::string& s) { return s; });
    return m;
}

} // namespace

// All state of a document. parameters runs in step with report->parameters by index, values holds
// the data that prepare() built, and layout exists only between a prepare() and the next change of
// input.
struct ReportDocument::Impl {
    std::unique_ptr<ReportTemplate> report;
    std::vector<QVariant> parameters;
    QHash<QString, QString> texts;
    Connection* connection = nullptr;
    std::unique_ptr<km::mustache> header, body, footer;
    km::data values;
    std::unique_ptr<ReportLayout> layout;

    // Gives the open template, or throws a ReportError when none is open.
    const ReportTemplate& require() const {
        if (!report)
            throw ReportError(QString(), QStringLiteral("no template is open."));
        return *report;
    }

    // Drops only the layout: the compiled parts and the built values stay, and the next render()
    // runs prepare() again so the data is fetched with the new inputs.
    void invalidate() { layout.reset(); }

    // Fills a page header or footer: the page values are pushed over the document values, so page,
    // pages, first and last win over data fields of the same name. pages is text because it is "…"
    // while the layout is still running; last compares the text, so it stays false until the count
    // is known, and page 3 of "3" is last.
    QString renderPart(km::mustache& part, const char* name, int page, const QString& pages) {
        km::data pageValues(km::data::type::object);
        pageValues["page"] = km::data(std::to_string(page));
        pageValues["pages"] = km::data(pages.toStdString());
        pageValues["first"] = km::data(page == 1);
        pageValues["last"] = km::data(pages == QString::number(page));
        km::context<std::string> context(&values);
        context.push(&pageValues);
        const std::string out = part.render(context);
        // Filling errors show up only while rendering, so validity is checked after render() and
        // not just at compile time.
        if (!part.is_valid())
            throw ReportError(report->path,
                              QStringLiteral("the %1 cannot be filled: %2.")
                                  .arg(QLatin1String(name), QString::fromStdString(part.error_message())));
        return QString::fromStdString(out);
    }

    // Gives the built layout, or throws a ReportError when prepare() has not run since the last
    // change.
    ReportLayout& laidOut() {
        if (!layout)
            throw ReportError(report ? report->path : QString(),
                              QStringLiteral("the report has not been rendered."));
        return *layout;
    }

    // Converts the value to the parameter's type through ReportFormat::convert and stores it,
    // dropping the layout. convert fails only for numbers and dates, so the message names "number"
    // for a Number field and "date" for every other type.
    void setParameter(std::size_t index, const QVariant& value) {
        const ReportParameterDef& def = report->parameters[index];
        bool ok = true;
        const QVariant converted = ReportFormat::convert(value, def.type, &ok);
        if (!ok)
            throw ReportError(report->path,
                              QStringLiteral("the parameter field \"%1\" cannot take \"%2\": it is not a %3.")
                                  .arg(def.name, value.toString(),
                                       def.type == ReportParameterType::Number ? QStringLiteral("number")
                                                                               : QStringLiteral("date")));
        // A null or invalid input is stored as an unset value, since convert returns an invalid
        // QVariant with ok still true.
        parameters[index] = converted;
        invalidate();
    }
};

ReportDocument::ReportDocument() : d(std::make_unique<Impl>()) {}
ReportDocument::~ReportDocument() = default;

// release() runs first, so a load or compile that throws leaves no template and isOpen() false:
// report is moved into the document only after all three parts compile.
void ReportDocument::open(const QString& templatePath) {
    release();
    auto report = std::make_unique<ReportTemplate>(ReportTemplate::load(templatePath));
    d->header = compile(templatePath, QStringLiteral("page header"), report->header);
    d->body = compile(templatePath, QStringLiteral("body"), report->body);
    d->footer = compile(templatePath, QStringLiteral("page footer"), report->footer);
    // Every parameter starts unset, one slot per parameter of the template.
    d->parameters.assign(report->parameters.size(), QVariant());
    d->report = std::move(report);
    // The hospital texts are seeded after release() has cleared the texts, so each newly opened
    // template starts with the session's current values.
    const auto& session = SessionContext::instance();
    d->texts.insert(hospitalCompanyText(), session.HospitalCompany);
    d->texts.insert(hospitalAddressText(), session.HospitalAddress);
}

bool ReportDocument::isOpen() const {
    return d->report != nullptr;
}
QString ReportDocument::templatePath() const {
    return d->report ? d->report->path : QString();
}
QString ReportDocument::title() const {
    return d->report ? d->report->title : QString();
}

QStringList ReportDocument::tables() const {
    QStringList out;
    if (d->report)
        for (const auto& ds : d->report->dataSets)
            out << ds.name;
    return out;
}

QString ReportDocument::tableLocation(const QString& table) const {
    if (d->report)
        for (const auto& ds : d->report->dataSets)
            if (ds.name == table)
                return ds.location;
    return {};
}

// Replaces everything before the first dot of the table's location with the database name. For
// example, with database "Main", "old.dbo.Orders" becomes "Main.dbo.Orders" and "Orders" becomes
// "Main..Orders". It returns false when no template is open or no data set has that name.
bool ReportDocument::SetTableLogOn(const QString& table, const QString& database) {
    if (!d->report)
        return false;
    for (auto& ds : d->report->dataSets) {
        if (ds.name != table)
            continue;
        const qsizetype dot = ds.location.indexOf(u'.');
        ds.location = database + (dot < 0 ? QStringLiteral("..") + ds.location : ds.location.mid(dot));
        return true;
    }
    return false;
}

// The position given with each field is the index that setParameter(int, value) takes.
QList<ReportDocument::ParameterField> ReportDocument::parameterFields() const {
    QList<ParameterField> out;
    if (d->report)
        for (std::size_t i = 0; i < d->report->parameters.size(); ++i)
            out << ParameterField{d->report->parameters[i].name, d->report->parameters[i].type,
                                  static_cast<int>(i)};
    return out;
}

// Sets the first parameter with that name. It returns false when no template is open or the name
// is unknown, and throws a ReportError when the value does not convert.
bool ReportDocument::setParameter(const QString& name, const QVariant& value) {
    if (!d->report)
        return false;
    for (std::size_t i = 0; i < d->report->parameters.size(); ++i)
        if (d->report->parameters[i].name == name) {
            d->setParameter(i, value);
            return true;
        }
    return false;
}

// Positions outside 0 to count - 1 are refused with false rather than thrown.
bool ReportDocument::setParameter(int position, const QVariant& value) {
    if (!d->report || position < 0 || position >= static_cast<int>(d->report->parameters.size()))
        return false;
    d->setParameter(static_cast<std::size_t>(position), value);
    return true;
}

// Values go to parameters by position; values past the template's parameters are ignored. A value
// that does not convert throws midway, and the values before it stay set.
void ReportDocument::setParameterValues(const QVariantList& values) {
    for (qsizetype i = 0; i < values.size(); ++i)
        setParameter(static_cast<int>(i), values[i]);
}

QVariant ReportDocument::parameterValue(const QString& name) const {
    if (d->report)
        for (std::size_t i = 0; i < d->report->parameters.size(); ++i)
            if (d->report->parameters[i].name == name)
                return d->parameters[i];
    return {};
}

// Inserting replaces any text already kept under that name.
void ReportDocument::setText(const QString& name, const QString& value) {
    d->texts.insert(name, value);
    d->invalidate();
}

QString ReportDocument::text(const QString& name) const {
    return d->texts.value(name);
}

// A null connection makes prepare() use the session's connection.
void ReportDocument::setConnection(Connection* connection) {
    d->connection = connection;
    d->invalidate();
}

// Fetches the data, fills the body and builds a new layout. Paging is not done here: it happens
// step by step through layoutStep() or all at once through render().
void ReportDocument::prepare() {
    const ReportTemplate& report = d->require();
    loadReportFonts();
    Connection* connection = d->connection;
    // A DbError from the session is rethrown as a ReportError carrying the template path.
    if (!connection) {
        try {
            connection = &SessionContext::instance().connection();
        } catch (const DbError& e) {
            throw ReportError(report.path, e.message());
        }
    }
    ReportData::Inputs inputs;
    inputs.report = &report;
    inputs.parameters = d->parameters;
    inputs.texts = d->texts;
    inputs.user = SessionContext::instance().employeeCode();
    d->values = ReportData::build(inputs, *connection);
    // Only the body is filled here, once for the whole report; the header and footer are filled
    // for each page by the layout through the callbacks below.
    const std::string bodyText = d->body->render(d->values);
    if (!d->body->is_valid())
        throw ReportError(report.path, QStringLiteral("the body cannot be filled: %1.")
                                           .arg(QString::fromStdString(d->body->error_message())));

    const QPageLayout page = pageLayout();
    const QRectF sheet = page.fullRectPoints();
    const qreal scale = LayoutDpi / 72.0;
    ReportLayout::Geometry geometry;
    geometry.pageSize = QSizeF(sheet.width() * scale, sheet.height() * scale);
    // Example: a 10 mm margin becomes 10 × 3.78 = 37.8 layout units.
    const QMarginsF& mm = report.page.marginsMm;
    const qreal perMm = LayoutDpi / 25.4;
    geometry.margins =
        QMarginsF(mm.left() * perMm, mm.top() * perMm, mm.right() * perMm, mm.bottom() * perMm);
    geometry.font = QFont(report.page.fontFamily);
    geometry.font.setPointSizeF(report.page.fontPointSize);
    geometry.styleSheet = report.style;
    // The callbacks capture the Impl, not the document, and the layout they are handed is owned by
    // that Impl, so they can never run after it is gone.
    Impl* impl = d.get();
    auto header = [impl](int page, const QString& pages) {
        return impl->renderPart(*impl->header, "page header", page, pages);
    };
    auto footer = [impl](int page, const QString& pages) {
        return impl->renderPart(*impl->footer, "page footer", page, pages);
    };
    // ReportLayout reports a page with no room for the body, or a body that is not well-formed, as
    // a std::runtime_error, which is rethrown as a ReportError with the template path. A
    // ReportError thrown by the header or footer callbacks passes through unchanged.
    try {
        d->layout =
            std::make_unique<ReportLayout>(geometry, QString::fromStdString(bodyText), header, footer);
    } catch (const ReportError&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw ReportError(report.path, QString::fromStdString(e.what()));
    }
}

bool ReportDocument::isPrepared() const {
    return d->layout != nullptr;
}

// Runs one step of the incremental layout and returns true once every page is laid out; throws
// when nothing is prepared.
bool ReportDocument::layoutStep() {
    return d->laidOut().step();
}

bool ReportDocument::isLaidOut() const {
    return d->layout && d->layout->isComplete();
}

// Runs prepare() only when there is no layout and then finishes the remaining steps, so calling it
// again on a finished layout costs next to nothing.
void ReportDocument::render() {
    if (!d->layout)
        prepare();
    d->layout->finish();
}

// Pages whose content is final; 0 before prepare().
int ReportDocument::pagesReady() const {
    return d->layout ? d->layout->pagesReady() : 0;
}

int ReportDocument::pageCount() {
    render();
    return d->layout->pageCount();
}

// The sheet is given with zero margins, because the layout places the template's margins itself;
// the printer and the PDF writer then draw on the whole sheet.
QPageLayout ReportDocument::pageLayout() const {
    const ReportTemplate& report = d->require();
    return QPageLayout(report.page.size, report.page.orientation, QMarginsF(0, 0, 0, 0));
}

// Before prepare() the size is worked out as prepare() does it, so a preview can size its pages in
// advance.
QSizeF ReportDocument::pageSize() const {
    if (d->layout)
        return d->layout->pageSize();
    const QRectF sheet = pageLayout().fullRectPoints();
    return QSizeF(sheet.width() * LayoutDpi / 72.0, sheet.height() * LayoutDpi / 72.0);
}

void ReportDocument::paintPage(QPainter& painter, int index) const {
    if (d->layout)
        d->layout->paintPage(painter, index);
}

QString ReportDocument::pageText(int index) {
    render();
    return d->layout->pageText(index);
}

// pageCount() renders first, so every index from 0 to n - 1 exists in the layout.
QStringList ReportDocument::pageTexts() {
    QStringList out;
    const int n = pageCount();
    for (int i = 0; i < n; ++i)
        out << d->layout->pageText(i);
    return out;
}

// Writes every page into a new PDF file. The layout's 96-per-inch units are scaled to the writer's
// resolution: at 1200 dots per inch the scale is 12.5.
void ReportDocument::exportPdf(const QString& path) {
    render();
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayout());
    writer.setTitle(title());
    writer.setCreator(QStringLiteral("Tavrix MRI"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(d->report->path, QStringLiteral("the PDF file %1 cannot be written.").arg(path));
    const qreal scale = writer.resolution() / LayoutDpi;
    for (int i = 0; i < d->layout->pageCount(); ++i) {
        // newPage() is called only between pages, because the writer already starts on a first
        // page.
        if (i > 0)
            writer.newPage();
        painter.save();
        painter.scale(scale, scale);
        d->layout->paintPage(painter, i);
        painter.restore();
    }
    if (!painter.end())
        throw ReportError(d->report->path, QStringLiteral("the PDF file %1 cannot be written.").arg(path));
}

// Prints the pages the printer asks for, scaled from 96 per inch to its resolution. Full-page mode
// puts the painter's origin at the sheet's corner, which matches the zero-margin page layout. It
// returns false when painting cannot begin or end.
bool ReportDocument::print(QPrinter& printer) {
    render();
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout());
    if (printer.docName().isEmpty())
        printer.setDocName(title());
    const int count = d->layout->pageCount();
    int from = 1, to = count;
    // A page range is 1-based and clamped to the document: with 5 pages, a range of 2 to 9 prints
    // 2 to 5, and a "to" page of 0 prints through the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const qreal scale = printer.resolution() / LayoutDpi;
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        painter.save();
        painter.scale(scale, scale);
        d->layout->paintPage(painter, page - 1);
        painter.restore();
    }
    return painter.end();
}

// Tries, in order, an active capture (the pages go to a PDF file and are recorded), then the
// default printer, then a warning followed by the preview window. It returns true only when the
// report was captured or printed.
bool ReportDocument::printDirect() {
    render();
    if (DirectPrintCapture* capture = DirectPrintCapture::active()) {
        const QString path = capture->nextPdfPath();
        exportPdf(path);
        capture->record({templatePath(), title(), path, pageTexts()});
        return true;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        if (print(printer))
            return true;
    }
    // Nothing lost: the document opens in the preview, where it can be saved as a PDF.
    Ui::message(
        info.isNull()
            ? QStringLiteral("No printer is set up on this workstation, so \"%1\" cannot be printed "
                             "directly.\nThe report opens in the preview window, where you can save it as a "
                             "PDF file or print it once a printer is ready.")
                  .arg(title().isEmpty() ? templatePath() : title())
            : QStringLiteral("The printer %1 cannot print \"%2\" now.\nThe report opens in the preview "
                             "window, where you can save it as a PDF file or print it again.")
                  .arg(info.printerName(), title().isEmpty() ? templatePath() : title()),
        Ui::appTitle(), Ui::Icon::Warning);
    // When the document is owned by a shared_ptr, the preview shares that ownership. Otherwise the
    // aliasing constructor with an empty owner gives a pointer to this that owns nothing, which is
    // enough because the preview runs modally inside this call.
    std::shared_ptr<ReportDocument> self = weak_from_this().lock();
    if (!self)
        self = std::shared_ptr<ReportDocument>(std::shared_ptr<ReportDocument>(), this);
    frmReport preview(Ui::currentWindow());
    preview.setReportSource(self);
    if (preview.viewReport())
        Ui::runModal(preview);
    return false;
}

// The layout goes first because its header and footer callbacks render the compiled parts that are
// reset next.
void ReportDocument::release() {
    d->layout.reset();
    d->header.reset();
    d->body.reset();
    d->footer.reset();
    d->values = km::data();
    d->parameters.clear();
    d->texts.clear();
    d->report.reset();
}

} // namespace tavrix
