#pragma once

// Stand-ins for the six look-up components, one set for every test. Each
// records how it was called; what the "user" picks in a list is set by the
// test. FakeComponents puts them into the session for one test.

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "data/ValueText.h"
#include "data/components/CodeSearch.h"
#include "data/components/DrugInfo.h"
#include "data/components/IcdSearch.h"
#include "data/components/RadiologySearch.h"
#include "data/components/SuppliesList.h"

#include <QMap>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <deque>
#include <optional>

namespace tavrix::test {

// Doctors and exams. Scripted picks answer first, in order (nullopt: the list
// is closed without a pick), while SearchMode is on (a list may be shown).
// Otherwise, with a catalogue loaded: a seed that is one code picks it; a seed
// that begins one or more codes picks listChoice (empty: the user cancels), or
// nothing with SearchMode off; a seed that finds nothing throws 3021, as the
// real search does. Without a catalogue every search is closed without a pick.
class FakeCodeSearch : public CodeSearch {
public:
    QMap<QString, DoctorRecord> doctors;
    QMap<QString, OtherRevenueRecord> exams;
    std::deque<std::optional<DoctorRecord>> picks;
    QString listChoice;
    QStringList calls; // "seed|mode|section"

    // The demo hospital's doctors and MRI exams.
    void loadFrom(Connection& db) {
        const ResultSet d =
            db.execute("SELECT DoctorID, LastName, FirstName, MiddleName FROM BUILD_FILE..tbCoDoctor");
        for (int r = 0; r < d.rowCount(); ++r)
            doctors.insert(d.text(r, 0), {d.text(r, 0), d.text(r, 1), d.text(r, 2), d.text(r, 3)});
        const ResultSet e =
            db.execute("SELECT OtherRevenueID, OtherRevenue, RateA, RateB, RateC, RateD, RateE, RateF, "
                       "RateG, RateH, Fixrate FROM BUILD_FILE..tbCoOtherRevenue WHERE RevenueID = 'MI'");
        for (int r = 0; r < e.rowCount(); ++r) {
            OtherRevenueRecord x;
            x.ResultCode = e.text(r, 0);
            x.OtherRevenue = e.text(r, 1);
            double* rates[] = {&x.RateA, &x.RateB, &x.RateC, &x.RateD,
                               &x.RateE, &x.RateF, &x.RateG, &x.RateH};
            for (int i = 0; i < 8; ++i)
                *rates[i] = ValueText::number(e.value(r, 2 + i));
            x.Fixrate = e.text(r, 10);
            exams.insert(x.ResultCode, x);
        }
    }

    bool SearchListing(const QString& text, int mode) override {
        calls << text + u'|' + QString::number(mode) + u'|' + OtherSectionID;
        // Without the list (SearchMode off) nobody chooses: only an exact code picks.
        if (mode == Doctors && !picks.empty() && SearchMode) {
            const std::optional<DoctorRecord> pick = picks.front();
            picks.pop_front();
            if (pick)
                doctorRecord = *pick;
            return pick.has_value();
        }
        const QString seed = text.trimmed().toUpper();
        if (mode == Doctors) {
            const QString code = pick(doctors.keys(), seed);
            if (code.isEmpty())
                return false;
            doctorRecord = doctors.value(code);
            return true;
        }
        const QString code = pick(exams.keys(), seed);
        if (code.isEmpty())
            return false;
        const OtherRevenueRecord& x = exams[code];
        otherRevenueRecord = x;
        ctExamRecord = {code,    x.OtherRevenue, x.RateA, x.RateB, x.RateC,
                        x.RateD, x.RateE,        x.RateF, x.RateG, x.RateH};
        return true;
    }

private:
    QString pick(const QStringList& codes, const QString& seed) const {
        if (doctors.isEmpty() && exams.isEmpty())
            return {};
        if (codes.contains(seed))
            return seed;
        if (!SearchMode)
            return {};
        const bool any = seed.isEmpty() || std::any_of(codes.begin(), codes.end(),
                                                       [&](const QString& c) { return c.startsWith(seed); });
        if (!any)
            throw DbError(DbError::NoCurrentRow, QStringLiteral("No current row."));
        return listChoice;
    }
};

// The radiology lists with scripted answers: the patients the lists pick, the
// film folder FileNumFound knows, the folder a file listing picks and the
// template the interpretation list picks. Each call is recorded with the
// department and section it saw.
class FakeRadiologySearch : public RadiologySearch {
public:
    std::optional<PatientRecord> pickInpatient, pickOutpatient;
    std::optional<FileNumRecord> knownFolder, pickedFile;
    std::optional<InterpretationRecord> pickedTemplate;
    QStringList calls;

    bool PatientListing(const QString& text, int list, bool) override {
        calls << QStringLiteral("PatientListing(%1,%2) %3/%4").arg(text).arg(list).arg(RevenueID, SectionID);
        switch (list) {
        case InPatients:
            return take(pickInpatient, Inpatient);
        case OutPatients:
            return take(pickOutpatient, Outpatient);
        case PatientFiles:
            return take(pickedFile, FileNum);
        default:
            return false;
        }
    }
    bool SearchListing(const QString& text, int list, bool) override {
        calls << QStringLiteral("SearchListing(%1,%2) %3/%4").arg(text).arg(list).arg(RevenueID, SectionID);
        return list == Interpretations && take(pickedTemplate, Interpretation);
    }
    bool FileNumFound(const QString& fileNum) override {
        calls << QStringLiteral("FileNumFound(%1)").arg(fileNum);
        if (!knownFolder || knownFolder->FileNum != fileNum)
            return false;
        FileNum = *knownFolder;
        return true;
    }

    // An admission of the demo hospital, as the patient list fills it.
    static PatientRecord admission(Connection& db, const QString& idNum) {
        const ResultSet rs = db.execute(SqlText::build(
            u"SELECT m.HospNum, p.IDNum, m.LastName, m.FirstName, m.MiddleName, m.Sex, m.CivilStatus, "
            u"m.BirthDate, m.HouseStreet, m.Barangay, a.Town, a.Province, p.RoomID, "
            u"isnull(r.RoomClassID, '') AS RoomClassID, p.AdmDate, p.BillingDate, p.AttendingDrID, "
            u"d.LastName AS DrLast, d.FirstName AS DrFirst "
            u"FROM PATIENT_DATA..tbPatient p JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum "
            u"LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode "
            u"LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID "
            u"LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.AttendingDrID WHERE p.IDNum = '{}'",
            {idNum}));
        const ResultRow row = rs.first();
        PatientRecord p = patientFrom(row, "HospNum", "IDNum");
        p.RoomClassID = row.text("RoomClassID");
        p.AttendingDr =
            QStringLiteral("DR. ") + row.text("DrLast") + QStringLiteral(", ") + row.text("DrFirst");
        return p;
    }

    // A registration of the demo hospital, as the out-patient list fills it.
    static PatientRecord registration(Connection& db, const QString& opdNumber) {
        const ResultSet rs =
            db.execute(SqlText::build(u"RADIOLOGY..spRadio_PatientListing '204','','{}',''", {opdNumber}));
        const ResultRow row = rs.first();
        PatientRecord p = patientFrom(row, "HospitalNumber", "IdNumber");
        p.Age = row.text("Age");
        p.AttendingDr = row.text("AttendingDr");
        p.AccountNum = row.text("AccountNum");
        p.Company = row.text("Company");
        return p;
    }

private:
    // What both patient lists read under the same columns; the numbers'
    // columns are named differently by each.
    static PatientRecord patientFrom(const ResultRow& row, const QString& hospNum, const QString& idNum) {
        PatientRecord p;
        p.HospitalNumber = row.text(hospNum);
        p.IdNumber = row.text(idNum);
        p.LastName = row.text("LastName");
        p.FirstName = row.text("FirstName");
        p.MiddleName = row.text("MiddleName");
        p.Sex = row.text("Sex");
        p.CivilStatus = row.text("CivilStatus");
        p.BirthDate = ValueText::usDate(row.dateTime("BirthDate"));
        p.HouseStreet = row.text("HouseStreet");
        p.Barangay = row.text("Barangay");
        p.Town = row.text("Town");
        p.Province = row.text("Province");
        p.RoomID = row.text("RoomID");
        p.AdmDate = ValueText::usDate(row.dateTime("AdmDate"));
        p.BillingDate = ValueText::usDate(row.dateTime("BillingDate"));
        p.AttendingDrID = row.text("AttendingDrID");
        return p;
    }

    template <typename Record> static bool take(const std::optional<Record>& scripted, Record& into) {
        if (!scripted)
            return false;
        into = *scripted;
        return true;
    }
};

// The ICD-10 check over a small fixed catalogue; Sex names the sex a code must
// not be used for, as the hospital's catalogue does.
class FakeIcdSearch : public IcdSearch {
public:
    FakeIcdSearch() {
        add(QStringLiteral("G43.9"), QStringLiteral("MIGRAINE, UNSPECIFIED"));
        add(QStringLiteral("R51"), QStringLiteral("HEADACHE"));
        add(QStringLiteral("M50.1"), QStringLiteral("CERVICAL DISC DISORDER WITH RADICULOPATHY"));
        add(QStringLiteral("S83.5"), QStringLiteral("SPRAIN AND STRAIN INVOLVING CRUCIATE LIGAMENT OF KNEE"));
        add(QStringLiteral("D25.9"), QStringLiteral("LEIOMYOMA OF UTERUS, UNSPECIFIED"), QStringLiteral("M"));
        add(QStringLiteral("N40"), QStringLiteral("HYPERPLASIA OF PROSTATE"), QStringLiteral("F"));
    }
    void add(const QString& code, const QString& description, const QString& sex = {}) {
        catalogue[code] = ICDRecord{code, description, sex};
    }
    // A code no catalogue code begins with matches nothing (3021, as the real
    // search says); the start of one opens a list the user closes.
    bool ValidateICDCode(const QString& code) override {
        checked << code;
        const auto it = catalogue.find(code.trimmed());
        if (it == catalogue.end()) {
            const QStringList codes = catalogue.keys();
            if (std::none_of(codes.begin(), codes.end(),
                             [&](const QString& c) { return c.startsWith(code.trimmed()); }))
                throw DbError(DbError::NoCurrentRow, QStringLiteral("No current row."));
            return false;
        }
        clsICD = *it;
        return true;
    }

    QMap<QString, ICDRecord> catalogue;
    QStringList checked;
};

class FakeSuppliesList : public SuppliesList {
public:
    bool usable = true; // whether it accepts the connection
    QString choice;     // the item the user picks in the list
    QStringList calls;  // "title|seed|location"
    bool InitConnection(Connection*) override { return usable; }
    QString ShowList(const QString& text, bool, const QString& locationId) override {
        calls << ListTitle + u'|' + text + u'|' + locationId;
        return choice;
    }
};

// Stock items of the session's hospital. The stock card is written through
// the session's connection, as the real component does, so it shares a
// slip's transaction; failStockCard makes it fail instead.
class FakeDrug : public Drug {
public:
    QString failStockCard;      // the error to raise, when not empty
    QStringList stockCards;     // "item|ref|quantity|amount|location|inventory"
    QVariantList lastStockCard; // the last call's 22 arguments; a left-out one as "<default>"

    bool SearchDrug(const QString& itemCode, const QString& locationId) override {
        const ResultSet rs = SessionContext::instance().connection().execute(
            SqlText::build(u"SELECT DrugName, SellingPriceIn, SellingPriceOut FROM BUILD_FILE..tbInvMaster "
                           u"WHERE ItemID = '{}' AND LocationID = '{}'",
                           {itemCode, locationId}));
        if (rs.isEmpty())
            return false;
        DrugName = rs.first().text("DrugName");
        Invent.SellingPriceIn = rs.first().number("SellingPriceIn");
        Invent.SellingPriceOut = rs.first().number("SellingPriceOut");
        return true;
    }

    static QString stockCardStatement(const QString& hospNum, const QString& idNum, const QString& itemCode,
                                      const QString& refNum, double quantity, double amount,
                                      const QString& locationId) {
        return SqlText::build(
            u"INSERT INTO BUILD_FILE..tbInvStockCard (HospNum, IDNum, ItemID, RefNum, Quantity, Amount, "
            u"LocationID, TransType, Direction, PostedDate) VALUES ('{}', '{}', '{}', '{}', '{}', '{}', "
            u"'{}', 'PRN', 'O', getdate())",
            {hospNum, idNum, itemCode, refNum, QString::number(quantity), QString::number(amount),
             locationId});
    }

    void AppendStockCard(const QString& hospNum, const QString& idNum, const QString& itemCode,
                         const QString& dateTime, const QString& refNum, double quantity, double unitCost,
                         double amount, const QString& userId, const QString& transType,
                         const QString& reference, const QString& locationId, const QString& remarks,
                         const QString& roomId, double discount, const QString& inventoryCode,
                         const QString& chargeInventoryCode, const QString& requestRef,
                         const std::optional<QString>& batchNo, const std::optional<QString>& expiryDate,
                         const std::optional<QString>& orNumber, const QString& direction) override {
        auto opt = [](const std::optional<QString>& v) {
            return v ? QVariant(*v) : QVariant(QStringLiteral("<default>"));
        };
        lastStockCard = {hospNum,
                         idNum,
                         itemCode,
                         dateTime,
                         refNum,
                         quantity,
                         unitCost,
                         amount,
                         userId,
                         transType,
                         reference,
                         locationId,
                         remarks,
                         roomId,
                         discount,
                         inventoryCode,
                         chargeInventoryCode,
                         requestRef,
                         opt(batchNo),
                         opt(expiryDate),
                         opt(orNumber),
                         direction};
        stockCards
            << QStringList{itemCode,   refNum,       QString::number(quantity), QString::number(amount),
                           locationId, inventoryCode}
                   .join(u'|');
        if (!failStockCard.isEmpty())
            throw DbError(50000, failStockCard);
        SessionContext::instance().connection().execute(
            stockCardStatement(hospNum, idNum, itemCode, refNum, quantity, amount, locationId));
    }
};

class FakeDrugInfo : public DrugInfo {
public:
    bool usable = true; // whether it accepts the connection
    FakeDrug fake;
    bool InitConnect(Connection*) override { return usable; }
    Drug& drug() override { return fake; }
};

// The five look-up stand-ins, in the session for the life of one test.
struct FakeComponents {
    FakeCodeSearch codeSearch;
    FakeRadiologySearch radiologySearch;
    FakeIcdSearch icdSearch;
    FakeSuppliesList suppliesList;
    FakeDrugInfo drugInfo;

    FakeComponents() { install(); }
    // With the doctors and exams of the hospital on db as the code search's catalogue.
    explicit FakeComponents(Connection& db) {
        codeSearch.loadFrom(db);
        db.clearLog();
        install();
    }
    ~FakeComponents() {
        auto& s = SessionContext::instance();
        auto drop = [](auto*& held, auto* mine) {
            if (held == mine)
                held = nullptr;
        };
        drop(s.codeSearch, &codeSearch);
        drop(s.radiologySearch, &radiologySearch);
        drop(s.icdSearch, &icdSearch);
        drop(s.suppliesList, &suppliesList);
        drop(s.drugInfo, &drugInfo);
    }
    FakeComponents(const FakeComponents&) = delete;
    FakeComponents& operator=(const FakeComponents&) = delete;

private:
    void install() {
        auto& s = SessionContext::instance();
        s.codeSearch = &codeSearch;
        s.radiologySearch = &radiologySearch;
        s.icdSearch = &icdSearch;
        s.suppliesList = &suppliesList;
        s.drugInfo = &drugInfo;
    }
};

} // namespace tavrix::test
