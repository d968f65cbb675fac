/*
 * Turns worklist query keys into a database statement and its rows into worklist items.
 * statement() narrows the read by charge date and by exact accession or patient number where the
 * keys allow; items() then applies the full match, with * and ? wildcards through Pattern, and
 * checks the date range against each exam's start. studyUid() makes a study UID for a request that
 * has none stored, and keepStudyUid(), stepStarted() and stepChanged() build the statements that
 * store that UID and record a performed step.
 */
#include "worklist/WorklistQuery.h"

#include "data/SqlText.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace tavrix::Worklist {

// One yyyyMMdd date gives a single day; A-B gives both ends; A- or -B leaves the missing end
// invalid, meaning open. Empty text is true with no limit; a bad date is false.
bool readDateRange(const QString& text, QDate& from, QDate& to) {
    const QString t = text.trimmed();
    from = to = QDate();
    if (t.isEmpty())
        return true;
    const auto day = [](const QString& s) { return QDate::fromString(s, QStringLiteral("yyyyMMdd")); };
    const qsizetype dash = t.indexOf(u'-');
    if (dash < 0) {
        from = to = day(t);
        return from.isValid();
    }
    const QString a = t.left(dash), b = t.mid(dash + 1);
    if (!a.isEmpty() && !(from = day(a)).isValid())
        return false;
    if (!b.isEmpty() && !(to = day(b)).isValid())
        return false;
    // Only a lone "-" reaches here with both sides empty, and it is rejected.
    return !a.isEmpty() || !b.isEmpty();
}

// An empty key or a lone * matches everything, and no expression is compiled.
Pattern::Pattern(const QString& pattern) : any_(pattern.isEmpty() || pattern == QLatin1String("*")) {
    if (any_)
        return;
    QString re;
    for (const QChar c : pattern) {
        if (c == u'*')
            re += QStringLiteral(".*");
        else if (c == u'?')
            re += u'.';
        else
            re += QRegularExpression::escape(QString(c));
    }
    // Anchored and case-insensitive, and every other character is escaped: "SMITH*" matches
    // "Smith^John" but not "Jo Smith", and a dot matches only a dot.
    re_ = QRegularExpression(QRegularExpression::anchoredPattern(re),
                             QRegularExpression::CaseInsensitiveOption);
}

bool Pattern::matches(const QString& value) const {
    return any_ || re_.match(value).hasMatch();
}

// Compiles the pattern on each call; items() builds its Pattern objects once, before the row loop.
bool matches(const QString& pattern, const QString& value) {
    return Pattern(pattern).matches(value);
}

// The lower charge-date limit in statement() is the anchor day minus this many days.
constexpr int kBookingLeadDays = 90;

QString statement(const Keys& keys) {
    // The step starts at the patient's booking for the exam, when the
    // appointment book has one on or after the day it was charged; else when
    // it was charged. The days are then matched on that start, so every
    // waiting exam is read (the partial index of waiting requests keeps that
    // to the department's open work).
    QString text = QStringLiteral(
        "SELECT q.RequestNum, q.HospNum, q.IDNum, q.PatientType, q.RoomID, q.ItemID, q.Description, "
        "q.TransDate, "
        "(SELECT s.ScheduleDate FROM RADIOLOGY..tbMRISchedule s WHERE s.HospNum = q.HospNum AND s.ExamID = "
        "q.ItemID "
        "AND s.ScheduleDate >= substr(q.TransDate, 1, 10) ORDER BY s.ScheduleDate LIMIT 1) AS BookedDate, "
        "(SELECT s.ScheduleTime FROM RADIOLOGY..tbMRISchedule s WHERE s.HospNum = q.HospNum AND s.ExamID = "
        "q.ItemID "
        "AND s.ScheduleDate >= substr(q.TransDate, 1, 10) ORDER BY s.ScheduleDate LIMIT 1) AS BookedTime, "
        "m.LastName, m.FirstName, m.MiddleName, m.BirthDate, m.Sex, d.LastName AS DoctorLast, "
        "d.FirstName AS DoctorFirst, u.StudyInstanceUID AS StoredUID "
        "FROM RADIOLOGY..tbMRIRequest q JOIN PATIENT_DATA..tbMaster m ON m.HospNum = q.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = q.DoctorID "
        "LEFT JOIN RADIOLOGY..tbMRIStudyUID u ON u.RequestNum = q.RequestNum "
        "WHERE q.RevenueID = 'MI' AND q.Status = 'W' AND NOT EXISTS (SELECT 1 FROM "
        "RADIOLOGY..tbMRIPerformedStep p "
        "WHERE p.RequestNum = q.RequestNum AND p.Status = 'COMPLETED')");
    // The end day is inclusive: it becomes a strict limit on the following day, so a charge made
    // late on the end day is still read.
    if (keys.to.isValid())
        text += SqlText::build(u" AND q.TransDate < '{}'",
                               {keys.to.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))});
    // An exam is booked at most this long after it was charged; one charged
    // earlier and never read is not waiting for the scanner any more.
    const QDate today = QDate::currentDate();
    // The anchor is the range start, else the end day unless it is in the future, else today; with
    // only a start given, charges from 90 days before it are read.
    const QDate anchor = keys.from.isValid() ? keys.from
                         : keys.to.isValid() ? std::min(keys.to, today)
                                             : today;
    text += SqlText::build(u" AND q.TransDate >= '{}'",
                           {anchor.addDays(-kBookingLeadDays).toString(QStringLiteral("yyyy-MM-dd"))});
    // A key with a wildcard cannot be an equality test, so it narrows nothing here and is matched
    // by Pattern in items().
    if (!keys.accessionNumber.isEmpty() && !keys.accessionNumber.contains(u'*') &&
        !keys.accessionNumber.contains(u'?'))
        text += SqlText::build(u" AND q.RequestNum = '{}'", {keys.accessionNumber});
    if (!keys.patientId.isEmpty() && !keys.patientId.contains(u'*') && !keys.patientId.contains(u'?'))
        text += SqlText::build(u" AND q.HospNum = '{}'", {keys.patientId});
    // Rows come ordered by charge date then request number, and items() keeps that order.
    return text + QStringLiteral(" ORDER BY q.TransDate, q.RequestNum");
}

// Under 2.25 the UID is the decimal form of a SHA-256 of the request number; under any other root
// it is the request's digits without leading zeros: request "MR-00123" gives root + ".123", and a
// request with no digits gives root + ".0".
QString studyUid(const QString& uidRoot, const QString& requestNum) {
    if (uidRoot == QLatin1String("2.25")) {
        // A 128-bit number from the request, as a UUID-derived UID is.
        const QByteArray h = QCryptographicHash::hash(requestNum.toUtf8(), QCryptographicHash::Sha256);
        // The first 16 bytes as one big-endian number, written in decimal by
        // dividing it by ten, byte by byte, until nothing is left.
        std::array<unsigned, 16> n{};
        for (int b = 0; b < 16; ++b)
            n[static_cast<std::size_t>(b)] = static_cast<unsigned char>(h[b]);
        QString digits;
        for (;;) {
            unsigned rest = 0;
            bool zero = true;
            for (unsigned& b : n) {
                // Long division: each byte joins the remainder carried from the byte before it, so
                // cur stays below 2560, and the rest after the last byte is the next decimal
                // digit.
                const unsigned cur = rest * 256 + b;
                b = cur / 10;
                rest = cur % 10;
                zero = zero && b == 0;
            }
            // Digits come out least significant first, so each is put in front.
            digits.prepend(QChar(u'0' + static_cast<char16_t>(rest)));
            // Stops once the quotient is all zero, after that digit is written; a number of zero
            // still writes a single 0.
            if (zero)
                break;
        }
        return uidRoot + u'.' + digits;
    }
    QString digits;
    for (const QChar c : requestNum)
        if (c.isDigit())
            digits += c;
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return uidRoot + u'.' + (digits.isEmpty() ? QStringLiteral("0") : digits);
}

// Nothing is returned when the modality key does not match MR or the station key does not match
// this station's AE title; an empty key matches.
QList<Item> items(const ResultSet& rows, const Keys& keys, const QString& stationAeTitle,
                  const QString& uidRoot) {
    QList<Item> out;
    if (!keys.modality.isEmpty() && !matches(keys.modality, QStringLiteral("MR")))
        return out;
    if (!keys.stationAeTitle.isEmpty() && !matches(keys.stationAeTitle, stationAeTitle))
        return out;
    const Pattern patientName(keys.patientName), patientId(keys.patientId),
        accessionNumber(keys.accessionNumber);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const ResultRow row = rows.row(r);
        const auto text = [&](const char* c) { return row.text(QLatin1String(c)).trimmed(); };
        Item i;
        i.accessionNumber = text("RequestNum");
        i.patientId = text("HospNum");
        i.familyName = text("LastName");
        i.givenName = text("FirstName");
        i.middleName = text("MiddleName");
        const QString name = i.familyName + u'^' + i.givenName + u'^' + i.middleName;
        // The name key is tried against family^given^middle and against family^given, so
        // "SMITH^JOHN" still matches a row that has a middle name.
        if (!patientName.matches(name) && !patientName.matches(i.familyName + u'^' + i.givenName))
            continue;
        if (!patientId.matches(i.patientId) || !accessionNumber.matches(i.accessionNumber))
            continue;
        const QDateTime birth = row.dateTime(QStringLiteral("BirthDate"));
        i.birthDate = birth.isValid() ? birth.date().toString(QStringLiteral("yyyyMMdd")) : QString();
        const QString sex = text("Sex").toUpper();
        // Any sex other than M or F, blank included, is sent as O.
        i.sex = sex == QLatin1String("M") || sex == QLatin1String("F") ? sex : QStringLiteral("O");
        if (text("PatientType") == QLatin1String("I")) {
            i.admissionId = text("IDNum");
            i.location = text("RoomID");
        }
        i.referringFamily = text("DoctorLast");
        i.referringGiven = text("DoctorFirst");
        i.examCode = text("ItemID");
        i.examName = text("Description");
        QDateTime start = row.dateTime(QStringLiteral("TransDate"));
        const QDateTime booked = row.dateTime(QStringLiteral("BookedDate"));
        if (booked.isValid()) {
            // The time is read in a form such as "2:30:00 PM"; a missing or unreadable time makes
            // the start midnight of the booked day.
            const QTime at = QTime::fromString(text("BookedTime"), QStringLiteral("h:mm:ss AP"));
            start = QDateTime(booked.date(), at.isValid() ? at : QTime(0, 0));
        }
        // The range is checked on the start rather than on the charge date the statement limited,
        // so a booked exam is kept or dropped by its booking day.
        if ((keys.from.isValid() && start.date() < keys.from) ||
            (keys.to.isValid() && start.date() > keys.to))
            continue;
        i.startDate = start.date().toString(QStringLiteral("yyyyMMdd"));
        i.startTime = start.time().toString(QStringLiteral("HHmmss"));
        i.studyInstanceUid = text("StoredUID");
        // A row with no stored UID gets one made here and newStudyUid set; keepStudyUid() builds
        // the statement that stores it.
        if (i.studyInstanceUid.isEmpty()) {
            i.studyInstanceUid = studyUid(uidRoot, i.accessionNumber);
            i.newStudyUid = true;
        }
        out.append(i);
    }
    return out;
}

QString keepStudyUid(const Item& item) {
    // Inserts only while the request has no UID stored, so running it twice keeps the first UID.
    return SqlText::build(
        u"INSERT INTO RADIOLOGY..tbMRIStudyUID (RequestNum, StudyInstanceUID, CreatedDate) "
        u"SELECT '{}', '{}', getdate() WHERE NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIStudyUID "
        u"WHERE RequestNum = '{}')",
        {item.accessionNumber, item.studyInstanceUid, item.accessionNumber});
}

QString stepStarted(const PerformedStep& step) {
    // The step time is written as yyyy-MM-dd HH:mm:ss; UpdatedDate comes from the database's
    // getdate().
    return SqlText::build(
        u"INSERT INTO RADIOLOGY..tbMRIPerformedStep (StepUID, RequestNum, Status, StationAETitle, StartDate, "
        u"UpdatedDate) VALUES ('{}', '{}', '{}', '{}', '{}', getdate())",
        {step.uid, step.requestNum, step.status, step.stationAeTitle,
         step.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
}

QString stepChanged(const PerformedStep& step) {
    // Changes a step only while it is IN PROGRESS: a step whose status has already moved on is
    // left as it is, and an unknown uid changes no row.
    return SqlText::build(
        u"UPDATE RADIOLOGY..tbMRIPerformedStep SET Status = '{}', EndDate = '{}', Reason = '{}', "
        u"UpdatedDate = getdate() WHERE StepUID = '{}' AND Status = 'IN PROGRESS'",
        {step.status, step.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), step.reason, step.uid});
}

} // namespace tavrix::Worklist
