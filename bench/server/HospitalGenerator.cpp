/*
 * Fills a new SQLite database with a made-up radiology department's history: catalogues, patients,
 * visits, charge slips with their request and billing lines, ward requests and the numbering
 * counters. generate builds into a temporary file inside one transaction and renames it only after
 * the commit and a checkpoint. Generator::run calls catalogues, patients, work,
 * pendingWardRequests and counters in that order, and each later step draws on the ids, rooms,
 * patients and open visits kept by the earlier ones. All randomness comes from one seeded engine,
 * so the draws happen in a fixed sequence. Every table is written through a reusable prepared
 * INSERT, and timestamps are spread over the chosen years up to shortly before the server's
 * current local time.
 */
#include "bench/server/HospitalGenerator.h"

#include "server/Database.h"
#include "server/ServerError.h"
#include "server/SqlFunctions.h"
#include "server/Translator.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrix::bench {

namespace {

using namespace std::chrono;
using Time = sys_seconds; // local wall-clock time, as the server stores it

// ---------------------------------------------------------------- name lists
constexpr std::array kLastNames = {
    "ABAD",      "ABELLA",     "AGUILAR",   "ALCANTARA", "ALVAREZ",   "AMADOR",   "ANDRADA",   "AQUINO",
    "ARANETA",   "ARCENAL",    "BALDONADO", "BAUTISTA",  "BELARMINO", "BELTRAN",  "BERNAL",    "CABRERA",
    "CALDERON",  "CAMPOS",     "CASTILLO",  "CASTRO",    "CORTEZ",    "CRUZ",     "DE GUZMAN", "DE LEON",
    "DELA CRUZ", "DELA PAZ",   "DELA ROSA", "DIAZ",      "DIZON",     "DOMINGO",  "ESPINOSA",  "ESTRADA",
    "FAJARDO",   "FERNANDEZ",  "FLORES",    "GAMBOA",    "GARCIA",    "GONZALES", "GUERRERO",  "HERNANDEZ",
    "ILAGAN",    "JALANDONI",  "JAVELOSA",  "JIMENEZ",   "LACSON",    "LEDESMA",  "LIM",       "LOPEZ",
    "LOPUE",     "MAGBANUA",   "MAGSINO",   "MARTINEZ",  "MENDOZA",   "MONTANO",  "MORALES",   "NAVARRO",
    "OCAMPO",    "O'BRIEN",    "ONG",       "PADILLA",   "PASCUAL",   "PEÑAFLOR", "PEREZ",     "QUIMPO",
    "RAMOS",     "REYES",      "RIVERA",    "ROBLES",    "ROSARIO",   "SALAZAR",  "SALVADOR",  "SANTIAGO",
    "SANTOS",    "SORIANO",    "SY",        "TAN",       "TIONGSON",  "TORRES",   "UY",        "VALENZUELA",
    "VELASCO",   "VILLANUEVA", "VILLAREAL", "YAP",       "ZAMORA",    "ZERRUDO"};
// Picked for male patients and, about half the time, for referring doctors; JOSÉ and JOSE are both
// listed, so accented and plain spellings both appear in the data.
constexpr std::array kMaleNames = {
    "ANTONIO", "ARNOLD",    "BENJAMIN", "CARLOS",  "DANILO",   "DANTE",   "EDUARDO", "EMMANUEL",
    "ERNESTO", "FERDINAND", "FERNANDO", "GABRIEL", "GERARDO",  "JOSÉ",    "JOSE",    "JUAN",
    "KENNETH", "LEONARDO",  "LUIS",     "MANUEL",  "MARCO",    "MARK",    "MIGUEL",  "NESTOR",
    "NOEL",    "PATRICK",   "PAOLO",    "RAFAEL",  "RAMON",    "RICARDO", "ROBERTO", "RODEL",
    "ROMEO",   "SAMUEL",    "TEODORO",  "VICENTE", "VIRGILIO", "WILFREDO"};
// First names of female patients, of every radiologist, of the nurses on ward requests and of
// about half the referring doctors.
constexpr std::array kFemaleNames = {
    "ALMA",    "ANA",        "ANGELICA",  "BEATRIZ",  "CARMEN",     "CRISTINA",  "DIANA",
    "ELENA",   "EVANGELINE", "FELICIDAD", "GLORIA",   "GRACE",      "ISABEL",    "JOCELYN",
    "JOY",     "LIZA",       "LORNA",     "LOURDES",  "LUZVIMINDA", "MARIA",     "MARIBEL",
    "MARICEL", "MARILOU",    "NORMA",     "PATRICIA", "REMEDIOS",   "ROSALINDA", "ROWENA",
    "SHIELA",  "SOFIA",      "TERESA",    "VERONICA", "VIRGINIA",   "YOLANDA"};
// The street part of a patient's address, written after a house number from 1 to 250.
constexpr std::array kStreets = {
    "Rizal Street",        "Luna Street",    "Burgos Avenue",    "Quezon Street",     "Magsaysay Village",
    "Diversion Road",      "Fajardo Street", "Jalandoni Street", "Mabini Street",     "Bonifacio Drive",
    "General Luna Street", "Iznart Street",  "Ledesma Street",   "Delgado Street",    "Mapa Street",
    "Timawa Street",       "Pison Avenue",   "Zamora Street",    "Santo Niño Street", "Seaside Drive"};
// Drawn independently of the town, so a patient's barangay need not lie in the town whose zip code
// they get.
constexpr std::array kBarangays = {
    "Tabuc Suba", "Poblacion", "Bolilao",    "Balabago", "Cubay",  "La Paz", "San Rafael",    "Mandurriao",
    "Lapuz",      "Molo",      "Calumpang",  "Ungka",    "Tagbak", "Buhang", "Santo Rosario", "Kahirupan",
    "Tanza",      "Hibao-an",  "Concepcion", "Baybay",   "Sambag", "Jaro",   "Arevalo",       "Sooc"};
// One row of the address catalogue; a patient keeps only its zip code.
struct Town {
    const char* zip;
    const char* town;
    const char* province;
};
// Written whole to the address table and also sampled for patients, so every zip code a patient
// gets exists in that table.
constexpr std::array<Town, 14> kTowns = {{{"5000", "ILOILO CITY", "ILOILO"},
                                          {"5001", "JARO", "ILOILO"},
                                          {"5004", "LA PAZ", "ILOILO"},
                                          {"5028", "OTON", "ILOILO"},
                                          {"5031", "PAVIA", "ILOILO"},
                                          {"5033", "SANTA BARBARA", "ILOILO"},
                                          {"5044", "POTOTAN", "ILOILO"},
                                          {"5100", "BACOLOD CITY", "NEGROS OCCIDENTAL"},
                                          {"5101", "TALISAY CITY", "NEGROS OCCIDENTAL"},
                                          {"5600", "KALIBO", "AKLAN"},
                                          {"5700", "SAN JOSE DE BUENAVISTA", "ANTIQUE"},
                                          {"5800", "ROXAS CITY", "CAPIZ"},
                                          {"5045", "PASSI CITY", "ILOILO"},
                                          {"5021", "GUIMBAL", "ILOILO"}}};
// Given only to the 60 referring doctors; the radiologists all get Radiology.
constexpr std::array kSpecialties = {
    "Internal Medicine",         "Neurology",       "Orthopedics", "Pediatrics",      "General Surgery",
    "Obstetrics and Gynecology", "Neurosurgery",    "Oncology",    "Cardiology",      "Otorhinolaryngology",
    "Rehabilitation Medicine",   "Family Medicine", "Urology",     "Gastroenterology"};
// Three of the ten entries are empty, so about 30% of ward requests carry no remark.
constexpr std::array kWardRemarks = {"",
                                     "",
                                     "",
                                     "NPO since midnight.",
                                     "Patient on oxygen; bring portable tank.",
                                     "With IV line; contrast cleared by attending.",
                                     "Claustrophobic; may need sedation.",
                                     "For pre-operative evaluation.",
                                     "Wheelchair-bound.",
                                     "Stat request."};

// One exam of the MRI catalogue, with what pricing, pickExam and slip need to know about it.
struct Exam {
    const char* code;
    const char* name;
    // The class-A price written to the catalogue; rate derives the other classes' prices from it.
    int base;
    bool contrast;
    char sex; // the only sex it is done for, or 0
    // Relative frequency for pickExam. The weights sum to 845, so MRI BRAIN PLAIN comes up about
    // 160 times in 845 draws.
    int weight;
};
// The order matters to pickExam, which walks this array subtracting weights. catalogues reads each
// exam's section from words in its name.
constexpr std::array<Exam, 25> kExams = {{
    {"MRI001", "MRI BRAIN PLAIN", 8500, false, 0, 160},
    {"MRI002", "MRI BRAIN WITH CONTRAST", 12500, true, 0, 90},
    {"MRI003", "MRI CERVICAL SPINE PLAIN", 9000, false, 0, 70},
    {"MRI004", "MRI THORACIC SPINE PLAIN", 9000, false, 0, 25},
    {"MRI005", "MRI LUMBOSACRAL SPINE PLAIN", 9000, false, 0, 120},
    {"MRI006", "MRI WHOLE SPINE SCREENING", 15000, false, 0, 15},
    {"MRI007", "MRI KNEE (RIGHT)", 8000, false, 0, 45},
    {"MRI008", "MRI KNEE (LEFT)", 8000, false, 0, 40},
    {"MRI009", "MRI SHOULDER", 8500, false, 0, 35},
    {"MRI010", "MRI ABDOMEN WITH CONTRAST", 14000, true, 0, 40},
    {"MRI011", "MRI PELVIS WITH CONTRAST", 14000, true, 0, 30},
    {"MRI012", "MR ANGIOGRAPHY (BRAIN)", 13000, false, 0, 30},
    {"MRI013", "MR CHOLANGIOPANCREATOGRAPHY (MRCP)", 12000, false, 0, 25},
    {"MRI014", "MRI BREAST BILATERAL", 15500, true, 'F', 15},
    {"MRI015", "MRI ORBITS", 9500, false, 0, 8},
    {"MRI016", "MRI PITUITARY (SELLA) WITH CONTRAST", 12500, true, 0, 10},
    {"MRI017", "MRI ANKLE", 8000, false, 0, 15},
    {"MRI018", "MRI WRIST", 8000, false, 0, 10},
    {"MRI019", "MRI HIP", 8500, false, 0, 15},
    {"MRI020", "MRI PROSTATE (MULTIPARAMETRIC)", 16000, true, 'M', 12},
    {"MRI021", "MRI CARDIAC", 18000, true, 0, 6},
    {"MRI022", "MRI SPECIAL PROCEDURE", 10000, false, 0, 4},
    {"MRI023", "MRI SEDATION SERVICE", 2500, false, 0, 8},
    {"MRI024", "MR SPECTROSCOPY", 6000, false, 0, 5},
    {"MRI025", "MRI FOLLOW-UP STUDY", 5000, false, 0, 12},
}};
// rate multiplies a base price by one of these and rounds to a multiple of 50. Class A's factor is
// never read, because rate returns the base unchanged for A.
constexpr std::array<double, 8> kRateFactor = {1.00, 1.05, 1.10, 1.15, 1.20, 0.85, 0.95, 1.30}; // A..H

// A supply or medicine. slip charges priceIn to inpatients and priceOut to everyone else.
struct StockItem {
    const char* id;
    const char* name;
    const char* unit;
    double priceIn, priceOut;
};
// Stocked at location MRISUP with 500 on hand. A slip that takes a supply takes one or two of a
// single random item.
constexpr std::array<StockItem, 8> kSupplies = {
    {{"10001", "IV CANNULA G22", "PC", 120, 150},
     {"10002", "SYRINGE 10CC DISPOSABLE", "PC", 25, 30},
     {"10003", "CONTRAST INJECTOR SYRINGE KIT", "KIT", 1850, 2100},
     {"10004", "EAR PLUGS (PAIR)", "PR", 15, 20},
     {"10005", "MRI-SAFE ELECTRODE PADS", "SET", 250, 300},
     {"10006", "HEADPHONE COVER, DISPOSABLE", "PC", 35, 45},
     {"10007", "EXTENSION TUBING 150CM", "PC", 95, 110},
     {"10008", "ALCOHOL SWAB", "PC", 5, 6}}};
// Stocked at MRIPHA with 80 on hand. Slips with a contrast exam usually take one of the first two
// entries, and other slips rarely take any entry.
constexpr std::array<StockItem, 10> kMedicines = {
    {{"20001", "GADOTERATE MEGLUMINE 0.5MMOL/ML 15ML VIAL", "VIAL", 4800, 5200},
     {"20002", "GADOBUTROL 1MMOL/ML 7.5ML VIAL", "VIAL", 5600, 6100},
     {"20003", "MIDAZOLAM 5MG/ML 3ML AMPULE", "AMP", 180, 210},
     {"20004", "DIPHENHYDRAMINE 50MG/ML AMPULE", "AMP", 65, 75},
     {"20005", "SODIUM CHLORIDE 0.9% 100ML", "BOT", 85, 95},
     {"20006", "HYOSCINE BUTYLBROMIDE 20MG/ML AMPULE", "AMP", 120, 140},
     {"20007", "GLUCAGON 1MG VIAL", "VIAL", 2900, 3200},
     {"20008", "HYDROCORTISONE 100MG VIAL", "VIAL", 210, 240},
     {"20009", "PROPOFOL 10MG/ML 20ML AMPULE", "AMP", 650, 720},
     {"20010", "FUROSEMIDE 10MG/ML 2ML AMPULE", "AMP", 45, 52}}};

// A bed kept in rooms_. Visits point into that vector, so it must not grow once visits are being
// made.
struct Room {
    std::string id;
    char roomClass; // 'A'..'H', or 0 for the emergency room (priced as A)
    std::string station;
};

// ---------------------------------------------------------------- helpers
class Random {
public:
    // Every value in the database comes from this one engine. The same seed and the same server
    // time therefore repeat the same data under the same standard library, while adding, removing
    // or reordering any draw changes everything generated after it.
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // Inclusive on both ends, so between(1, 12) can give 1 or 12.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    // A draw in [0, 1) compared below p, so chance(0) is never true and chance(1) always is.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(engine_) < p; }
    // Returns a uniformly chosen element by reference, and the container must not be empty. The
    // reference stays valid only while the container is not reallocated.
    template <typename C> const auto& pick(const C& c) {
        return c[static_cast<std::size_t>(between(0, int(c.size()) - 1))];
    }

private:
    std::mt19937_64 engine_;
};

// Formats a time as 'YYYY-MM-DD HH:MM:SS', the text that parseIso reads back. The day is split off
// with floor, so hh_mm_ss gets only the seconds within that day: 3725 seconds past midnight prints
// as 01:02:05.
std::string iso(Time t) {
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{t - day};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), int(hms.hours().count()), int(hms.minutes().count()),
                  int(hms.seconds().count()));
    return buf;
}

// The same text with the time part zeroed (00:00:00); used for billing dates.
std::string isoDate(Time t) {
    return iso(floor<days>(t));
}

// Reads the server's local time text. Only year, month and day are required, and a missing hour,
// minute or second stays 0.
Time parseIso(const std::string& s) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    // sscanf returns how many fields it filled, so a result below three means there is no full
    // date.
    if (std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec) < 3)
        throw std::runtime_error("cannot read the server's date " + s);
    // Combines the calendar date with the time of day on the same clock that iso prints.
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{sec};
}

// Calendar year of the day containing t; used as the key of the yearly id sequences.
int yearOf(Time t) {
    return int(year_month_day{floor<days>(t)}.year());
}
// Month (1 to 12) of the day containing t; used as part of the monthly out-patient key.
unsigned monthOf(Time t) {
    return unsigned(year_month_day{floor<days>(t)}.month());
}

// Zero-pads n to at least width digits, so padded(37, 5) gives '00037'. A number wider than width
// is printed in full, not cut.
std::string padded(long long n, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, n);
    return buf;
}

double rate(int base, char roomClass) {
    const int i = (roomClass >= 'A' && roomClass <= 'H') ? roomClass - 'A' : 0;
    return i == 0 ? base : std::round(base * kRateFactor[static_cast<std::size_t>(i)] / 50) * 50;
}

// A bound value: text, a number or NULL.
struct Cell {
    // Says which member holds the value; the other members keep their defaults and are ignored
    // when binding.
    enum Kind { Null, Text, Int, Real } kind = Null;
    std::string text;
    long long i = 0;
    double r = 0;
    Cell() = default;
    // nullopt and nullptr both give NULL, so a row list can write nullptr for an empty column.
    Cell(std::nullopt_t) {}
    Cell(std::nullptr_t) {}
    Cell(const char* s) : kind(Text), text(s) {}
    Cell(std::string s) : kind(Text), text(std::move(s)) {}
    // An empty optional binds NULL and a present one binds its text.
    Cell(const std::optional<std::string>& s) : kind(s ? Text : Null), text(s.value_or("")) {}
    // Integers bind as SQLite integers. A literal such as 1 binds as an integer and 1.0 as a real,
    // so the literal's type decides the stored type.
    Cell(int v) : kind(Int), i(v) {}
    Cell(long long v) : kind(Int), i(v) {}
    // Doubles bind as reals, including the whole-number prices and quantities.
    Cell(double v) : kind(Real), r(v) {}
};

// One prepared INSERT reused for every row of a table.
class Inserter {
public:
    // Builds 'INSERT INTO <table> (c1, c2) VALUES (?, ?)' with one placeholder per column, in the
    // given order, and prepares it once. A preparation error throws, and the message includes the
    // SQL text.
    Inserter(sqlite3* db, const char* database, const char* table, std::initializer_list<const char*> columns)
        : db_(db) {
        std::string sql = "INSERT INTO " + server::storageName(database, table) + " (";
        std::string marks;
        for (const char* c : columns) {
            sql += (marks.empty() ? "" : ", ") + std::string(c);
            marks += marks.empty() ? "?" : ", ?";
        }
        sql += ") VALUES (" + marks + ")";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
        columns_ = static_cast<int>(columns.size());
    }
    // Finalizing releases the statement. Every Inserter in this file is a local that dies before
    // the enclosing transaction commits.
    ~Inserter() { sqlite3_finalize(stmt_); }
    // Not copyable, because two copies would finalize the same statement.
    Inserter(const Inserter&) = delete;
    Inserter& operator=(const Inserter&) = delete;

    // Binds the cells to placeholders 1..n in order, runs the insert once and resets the statement
    // for the next row. The number of cells must equal the number of columns.
    void row(std::initializer_list<Cell> cells) {
        if (static_cast<int>(cells.size()) != columns_)
            throw std::logic_error("wrong number of values");
        int i = 1;
        for (const Cell& c : cells) {
            switch (c.kind) {
            case Cell::Null:
                sqlite3_bind_null(stmt_, i);
                break;
            case Cell::Text:
                // SQLITE_TRANSIENT makes SQLite copy the text, so the Cell may be destroyed right
                // after binding.
                sqlite3_bind_text(stmt_, i, c.text.data(), static_cast<int>(c.text.size()), SQLITE_TRANSIENT);
                break;
            case Cell::Int:
                sqlite3_bind_int64(stmt_, i, c.i);
                break;
            case Cell::Real:
                sqlite3_bind_double(stmt_, i, c.r);
                break;
            }
            ++i;
        }
        const int rc = sqlite3_step(stmt_);
        // The reset comes before the check, so the statement is ready for the next row, or for
        // finalizing, whichever way the step went.
        sqlite3_reset(stmt_);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        // Only successful inserts are counted; callers copy count() into the summary.
        ++count_;
    }
    long long count() const { return count_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int columns_ = 0;
    long long count_ = 0;
};

// Runs one or more SQL statements that return no rows. On failure it frees SQLite's error text and
// throws it together with at most the first 200 characters of the SQL.
void exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw std::runtime_error(msg + " in " + sql.substr(0, 200));
    }
}

// What later steps need of a patient: the hospital number, the account billed (empty for walk-ins)
// and the sex that limits some exams.
struct Patient {
    std::string hospNum;
    std::string account;
    char sex;
};

// An admission (I), an out-patient visit (O), or a cash visit (C) that exists only as slips.
// patient and room point into patients_ and rooms_, and room is null for every type but I.
struct Visit {
    char type; // I, O or C
    std::string idNum;
    const Patient* patient;
    const Room* room;
    std::string doctor;
    Time start, end; // end: discharge, or far in the future while still open
};

// ---------------------------------------------------------------- the generator
class Generator {
public:
    // now_ is the server's current local time, read once, so every date and every open-or-closed
    // test of a visit use the same instant. The Summary is filled in place as rows are written.
    Generator(sqlite3* db, const HospitalGenerator::Options& o, HospitalGenerator::Summary& s)
        : db_(db), o_(o), s_(s), rnd_(o.seed), now_(parseIso(server::localNow())) {}

    // The order is required. patients needs the companies and HMOs from catalogues; work needs
    // patients, rooms and doctors; pendingWardRequests needs the open visits that work collects;
    // and counters needs the last numbers used.
    void run() {
        catalogues();
        patients();
        work();
        pendingWardRequests();
        counters();
    }

private:
    // Writes the fixed reference tables and keeps the ids that later steps pick from:
    // radiologists_, readerName_, referring_, rooms_, companies_, hmos_ and users_.
    void catalogues() {
        exec(db_,
             "INSERT INTO PATIENT_DATA__tbHospitalInfo (Company, Address1, Address2, Title, TIN) VALUES "
             "('ST. ANSELM MEDICAL CENTER', '1200 Mabini Street, Jaro, Iloilo City', 'Tel. (033) 320-4455', "
             "'DEPARTMENT OF RADIOLOGY', '004-512-339-000')");
        exec(db_, "INSERT INTO RADIOLOGY__tbRadioOptions (RevenueID, IncludeDoctorFee) VALUES ('MI', 1), "
                  "('XR', 0), "
                  "('CT', 0)");
        exec(db_,
             "INSERT INTO RADIOLOGY__tbMRIDefaultRadiologist (Code, LastName, FirstName, MiddleName) VALUES "
             "('2001', 'REYES', 'MARIA LOURDES', 'SANTOS')");
        exec(db_, "INSERT INTO BUILD_FILE__tbCoRevenueCode (RevenueID, ItemName, MRIActive, WithItems, "
                  "AccountCode, "
                  "GroupCode, SearchInventory, LocationID, CashCommunication, InvCode) VALUES "
                  "('MI', 'MRI Procedures', 'Y', 'Y', '4105', 'RAD', 0, NULL, 1, NULL),"
                  "('MD', 'Readers Fee', 'Y', 'N', '2210', 'PF', 0, NULL, 0, NULL),"
                  "('MS', 'MRI Supply', 'Y', 'Y', '4106', 'SUP', 1, 'MRISUP', 1, 'CSR'),"
                  "('MZ', 'MRI Medicine', 'Y', 'Y', '4107', 'MED', 1, 'MRIPHA', 1, 'PHA'),"
                  "('XR', 'X-Ray Procedures', 'N', 'Y', '4101', 'RAD', 0, NULL, 1, NULL),"
                  "('CT', 'CT-Scan Procedures', 'N', 'Y', '4102', 'RAD', 0, NULL, 1, NULL)");
        exec(db_, "INSERT INTO BUILD_FILE__tbCoSection (SectionID, SectionName, RevenueID) VALUES "
                  "('MI', 'MAGNETIC RESONANCE IMAGING', 'MI'), ('NR', 'NEURO MRI', 'MI'), "
                  "('MS', 'MUSCULOSKELETAL MRI', 'MI'), ('BD', 'BODY MRI', 'MI')");
        {
            // Exam prices for classes A to H come from rate. Fixrate is 'N' for bases of 18000 and
            // above or 2500 and below, so MRI CARDIAC and MRI SEDATION SERVICE get N and every
            // other MRI exam gets Y.
            Inserter exam(db_, "BUILD_FILE", "tbCoOtherRevenue",
                          {"OtherRevenueID", "RevenueID", "OtherRevenue", "RateA", "RateB", "RateC", "RateD",
                           "RateE", "RateF", "RateG", "RateH", "Fixrate", "SectionID"});
            for (const Exam& e : kExams) {
                const std::string_view name = e.name;
                auto has = [&](std::string_view w) { return name.find(w) != std::string_view::npos; };
                // The first group with a word in the name wins, so the order of the tests decides.
                // MRI WHOLE SPINE SCREENING contains SPINE and goes to NR, while MRI FOLLOW-UP
                // STUDY matches nothing and falls to MI.
                const char* section =
                    has("KNEE") || has("SHOULDER") || has("ANKLE") || has("WRIST") || has("HIP") ? "MS"
                    : has("BRAIN") || has("SPINE") || has("ORBITS") || has("PITUITARY") || has("SPECTROSCOPY")
                        ? "NR"
                    : has("BODY") || has("ABDOMEN") || has("PELVIS") || has("BREAST") || has("PROSTATE") ||
                            has("CARDIAC") || has("MRCP")
                        ? "BD"
                        : "MI";
                exam.row({e.code, "MI", e.name, rate(e.base, 'A'), rate(e.base, 'B'), rate(e.base, 'C'),
                          rate(e.base, 'D'), rate(e.base, 'E'), rate(e.base, 'F'), rate(e.base, 'G'),
                          rate(e.base, 'H'), e.base >= 18000 || e.base <= 2500 ? "N" : "Y", section});
            }
            // One X-ray and one CT exam with literal prices and no section. They give the non-MRI
            // revenue codes an item for the pending ward requests.
            exam.row({"XR001", "XR", "CHEST PA", 450.0, 480.0, 500.0, 520.0, 550.0, 400.0, 430.0, 600.0, "Y",
                      nullptr});
            exam.row({"CT001", "CT", "CT SCAN BRAIN PLAIN", 4500.0, 4700.0, 4950.0, 5200.0, 5400.0, 3850.0,
                      4300.0, 5850.0, "Y", nullptr});
        }
        {
            Inserter doctor(
                db_, "BUILD_FILE", "tbCoDoctor",
                {"DoctorID", "LastName", "FirstName", "MiddleName", "Title", "Specialty", "IsRadiologist"});
            // Six radiologists, 2001..2006. Their 'DR. LAST, FIRST' name is kept for the
            // reader-fee lines in slips, and the draws run last, first, then middle name.
            for (int i = 1; i <= 6; ++i) {
                const std::string id = std::to_string(2000 + i);
                radiologists_.push_back(id);
                const std::string last = rnd_.pick(kLastNames), first = rnd_.pick(kFemaleNames);
                readerName_[id] = "DR. " + last + ", " + first;
                doctor.row({id, last, first, rnd_.pick(kLastNames), "M.D., FPCR", "Radiology", 1});
            }
            // Sixty referring doctors, 1001..1060. Visits draw their doctor from these ids.
            for (int i = 1; i <= 60; ++i) {
                const std::string id = std::to_string(1000 + i);
                referring_.push_back(id);
                doctor.row({id, rnd_.pick(kLastNames),
                            rnd_.chance(0.5) ? rnd_.pick(kMaleNames) : rnd_.pick(kFemaleNames),
                            rnd_.pick(kLastNames), "M.D.", rnd_.pick(kSpecialties), 0});
            }
        }
        exec(db_, "INSERT INTO BUILD_FILE__tbCoStation (StationID, Station) VALUES "
                  "('ST1', 'STATION 1 - MEDICAL WARD'), ('ST2', 'STATION 2 - SURGICAL WARD'), "
                  "('ST3', 'STATION 3 - PEDIATRICS'), ('ST4', 'STATION 4 - PRIVATE WING'), "
                  "('ICU', 'INTENSIVE CARE UNIT'), ('ER', 'EMERGENCY ROOM')");
        {
            Inserter room(db_, "BUILD_FILE", "tbCoRoom", {"RoomID", "RoomClassID", "StationID"});
            // Adds the rooms prefix+from .. prefix+to with one class and station, and writes a
            // class of 0 as an empty string rather than NULL. The calls below make 138 rooms and
            // cover every class A..H as well as the emergency room, which pickRoom relies on.
            auto add = [&](const std::string& prefix, int from, int to, char cls, const char* station) {
                for (int n = from; n <= to; ++n) {
                    rooms_.push_back(Room{prefix + std::to_string(n), cls, station});
                    room.row({rooms_.back().id, cls ? std::string(1, cls) : std::string(), station});
                }
            };
            add("", 101, 130, 'A', "ST1");
            add("", 201, 220, 'B', "ST2");
            add("", 301, 320, 'C', "ST2");
            add("PED-", 1, 12, 'C', "ST3");
            add("", 401, 415, 'D', "ST4");
            add("", 501, 512, 'E', "ST4");
            add("", 601, 606, 'F', "ST1");
            add("PRV-", 1, 6, 'G', "ST4");
            add("SUITE-", 1, 3, 'H', "ST4");
            add("ICU-", 1, 8, 'H', "ICU");
            add("ER-", 1, 6, 0, "ER");
        }
        {
            // Writes every town of kTowns to the address catalogue.
            Inserter address(db_, "BUILD_FILE", "tbCoAddress", {"ZipCode", "Town", "Province"});
            for (const Town& t : kTowns)
                address.row({t.zip, t.town, t.province});
        }
        {
            Inserter company(db_, "BUILD_FILE", "tbCoCompany", {"AccountNum", "Company", "IsHMO"});
            static constexpr std::array kFirms = {
                "PORT SERVICES CORP.", "ELECTRIC COOPERATIVE", "TEACHERS ASSOCIATION", "SUGAR MILLING CO.",
                "RURAL BANK",          "SHIPPING LINES, INC.", "WATER DISTRICT",       "MOTOR SALES CORP.",
                "STATE COLLEGE",       "DEVELOPMENT CORP."};
            static constexpr std::array kPlaces = {"ILOILO", "PANAY",    "WESTERN VISAYAS",
                                                   "NEGROS", "GUIMARAS", "AKLAN"};
            // Companies C001..C030 and HMOs H001..H006 are the accounts that patients not billed
            // to themselves point to.
            for (int i = 1; i <= 30; ++i) {
                companies_.push_back("C" + padded(i, 3));
                company.row(
                    {companies_.back(), std::string(rnd_.pick(kPlaces)) + " " + rnd_.pick(kFirms), 0});
            }
            static constexpr std::array kHmos = {"MEDIHEALTH HMO, INC.", "CAREPLUS HEALTH PLANS",
                                                 "LIFELINE HEALTHCARE",  "VISAYAS MEDICARD",
                                                 "PHILCARE ASSURANCE",   "HEALTHWAY PLANS"};
            for (std::size_t i = 0; i < kHmos.size(); ++i) {
                hmos_.push_back("H" + padded(static_cast<long long>(i) + 1, 3));
                company.row({hmos_.back(), kHmos[i], 1});
            }
        }
        {
            // Supplies go to MRISUP with 500 on hand; medicines, flagged as drugs, go to MRIPHA
            // with 80.
            Inserter item(db_, "BUILD_FILE", "tbInvMaster",
                          {"ItemID", "LocationID", "DrugName", "Unit", "IsDrug", "SellingPriceIn",
                           "SellingPriceOut", "OnHand"});
            for (const StockItem& s : kSupplies)
                item.row({s.id, "MRISUP", s.name, s.unit, 0, s.priceIn, s.priceOut, 500.0});
            for (const StockItem& s : kMedicines)
                item.row({s.id, "MRIPHA", s.name, s.unit, 1, s.priceIn, s.priceOut, 80.0});
        }
        exec(db_, "INSERT INTO BUILD_FILE__tbInvLocation (LocationID, Location) VALUES "
                  "('MRISUP', 'MRI SUPPLY ROOM'), ('MRIPHA', 'MRI PHARMACY STOCK'), ('CSR', 'CENTRAL SUPPLY "
                  "ROOM')");
        // The demo log-ins (DEMO / demo, RADIO / radio, NURSE / nurse) so the
        // program can be tried on this database; the other clerks cannot log in.
        exec(db_,
             "INSERT INTO PASSWORD__tbPasswordMain (EmployeeID, UserID, LastName, FirstName, MiddleName, "
             "Initial, "
             "Position, DeptCode, Station, PasswordSalt, PasswordHash, CanVerify) "
             "SELECT e, u, l, f, m, i, p, 'MI', 'MRI-1', salt, hash_password(s, salt), v FROM ("
             "SELECT 'E0101' e, 'DEMO' u, 'SANTIAGO' l, 'ANA' f, 'MAGALLANES' m, 'AMS' i, 'MRI CLERK' p, "
             "'A55B975D81' s, new_salt() salt, 1 v UNION ALL "
             "SELECT 'E0102', 'RADIO', 'REYES', 'MARIA LOURDES', 'SANTOS', 'MLR', 'RADIOLOGIST', 'A549FD3AEE "
             "E', "
             "new_salt(), 1 UNION ALL "
             "SELECT 'E0103', 'NURSE', 'LIM', 'GRACE', 'ONG', 'GOL', 'RADIOLOGIC TECHNOLOGIST', "
             "'A545ED38E61C', "
             "new_salt(), 0 UNION ALL "
             "SELECT 'E0104', 'CLERK4', 'ROSARIO', 'JOY', 'ABAD', 'JAR', 'MRI CLERK', hex(randomblob(8)), "
             "new_salt(), 0 UNION ALL "
             "SELECT 'E0105', 'CLERK5', 'BERNAL', 'MARK', 'UY', 'MUB', 'MRI CLERK', hex(randomblob(8)), "
             "new_salt(), 0 UNION ALL "
             "SELECT 'E0106', 'CLERK6', 'TAN', 'LIZA', 'ONG', 'LOT', 'MRI CLERK', hex(randomblob(8)), "
             "new_salt(), 0)");
        // The employee ids that slips record as the user who entered each line.
        users_ = {"E0101", "E0101", "E0103", "E0104", "E0105", "E0106"};
    }

    // Creates o_.patients patients, and the last twelfth are walk-ins with a T number and no
    // account. With 1200 patients, the regular ones are 000001..001100 and the walk-ins
    // T000001..T000100.
    void patients() {
        Inserter master(db_, "PATIENT_DATA", "tbMaster",
                        {"HospNum", "LastName", "FirstName", "MiddleName", "Sex", "BirthDate", "CivilStatus",
                         "HouseStreet", "Barangay", "ZipCode", "TelNum", "AccountNum"});
        const int walkIns = o_.patients / 12;
        const int regular = o_.patients - walkIns;
        patients_.reserve(static_cast<std::size_t>(o_.patients));
        const int thisYear = yearOf(now_);
        for (int i = 0; i < o_.patients; ++i) {
            const bool walkIn = i >= regular;
            Patient p;
            p.hospNum = walkIn ? "T" + padded(i - regular + 1, 6) : padded(i + 1, 6);
            p.sex = rnd_.chance(0.5) ? 'M' : 'F';
            const int r = rnd_.between(0, 99);
            // Regular patients bill their own hospital number 80% of the time, a company 12% and
            // an HMO 8%.
            p.account = walkIn   ? std::string()
                        : r < 80 ? p.hospNum
                        : r < 92 ? rnd_.pick(companies_)
                                 : rnd_.pick(hmos_);
            // About 10% are children from 0 to 17 and the rest are 18 to 92. The birth day is
            // capped at 28 so that every month gives a valid date.
            const int age = rnd_.chance(0.1) ? rnd_.between(0, 17) : rnd_.between(18, 92);
            const Time birth = sys_days{year{thisYear - age} / rnd_.between(1, 12) / rnd_.between(1, 28)};
            // Civil status codes: always '0' under 18 and '1' from 18 to 24. Over 70 the code is
            // '3' with 40% chance. Otherwise it is '2' three times in four and '1' the rest of the
            // time.
            const char* civil = age < 18                       ? "0"
                                : age < 25                     ? "1"
                                : age > 70 && rnd_.chance(0.4) ? "3"
                                : rnd_.chance(0.75)            ? "2"
                                                               : "1";
            const Town& town = rnd_.pick(kTowns);
            // The cells of a braced list are evaluated left to right, so their order fixes the
            // random sequence. About 10% of walk-ins lack a birth date, and about 40% of patients
            // get a phone number.
            master.row({p.hospNum, rnd_.pick(kLastNames),
                        p.sex == 'M' ? rnd_.pick(kMaleNames) : rnd_.pick(kFemaleNames), rnd_.pick(kLastNames),
                        std::string(1, p.sex), walkIn && rnd_.chance(0.1) ? Cell() : Cell(iso(birth)), civil,
                        std::to_string(rnd_.between(1, 250)) + " " + rnd_.pick(kStreets),
                        rnd_.pick(kBarangays), town.zip,
                        rnd_.chance(0.4) ? Cell("09" + padded(rnd_.between(10, 99), 2) + "-555-" +
                                                padded(rnd_.between(0, 9999), 4))
                                         : Cell(),
                        walkIn ? Cell() : Cell(p.account)});
            // patients_ was reserved, and pointers into it are taken only after this loop ends, in
            // newVisit.
            patients_.push_back(std::move(p));
            (walkIn ? walkInIdx_ : regularIdx_).push_back(static_cast<int>(patients_.size()) - 1);
        }
        s_.patients = master.count();
    }

    // A weighted draw over kExams that walks the array and subtracts weights. With a total of 845,
    // w = 200 passes MRI001 (160), leaving 40, which is below MRI002's 90, so MRI002 is chosen. An
    // exam limited to the other sex makes the loop draw again, so a male patient never gets MRI
    // BREAST BILATERAL.
    const Exam& pickExam(char sex) {
        // Summed once, on the first call.
        static const int total = [] {
            int t = 0;
            for (const Exam& e : kExams)
                t += e.weight;
            return t;
        }();
        for (;;) {
            int w = rnd_.between(0, total - 1);
            for (const Exam& e : kExams) {
                if (w < e.weight) {
                    if (e.sex && e.sex != sex)
                        break;
                    return e;
                }
                w -= e.weight;
            }
        }
    }

    // Chooses a class first, then draws rooms until one of that class comes up. This ends only
    // because catalogues created rooms of every class, so it must run after catalogues.
    const Room& pickRoom() {
        // Wards fill most beds; the dearer rooms are fewer.
        const int r = rnd_.between(0, 99);
        // Class shares: A 30%, B 15%, C 15%, D 12%, E 8%, F 4%, G 4%, H 7% and the emergency room
        // 5%.
        const char cls = r < 30   ? 'A'
                         : r < 45 ? 'B'
                         : r < 60 ? 'C'
                         : r < 72 ? 'D'
                         : r < 80 ? 'E'
                         : r < 84 ? 'F'
                         : r < 88 ? 'G'
                         : r < 95 ? 'H'
                                  : 0;
        for (;;) {
            const Room& room = rnd_.pick(rooms_);
            if (room.roomClass == cls)
                return room;
        }
    }

    // Makes the visit behind a slip at time t and writes its admission or out-patient rows. Visit
    // types are 45% I, 40% O and 15% C, and only C visits can be walk-ins (70% of them are).
    Visit newVisit(Time t) {
        Visit v;
        const int r = rnd_.between(0, 99);
        v.type = r < 45 ? 'I' : r < 85 ? 'O' : 'C';
        const bool walkIn = v.type == 'C' && rnd_.chance(0.7);
        v.patient = &patients_[static_cast<std::size_t>(rnd_.pick(walkIn ? walkInIdx_ : regularIdx_))];
        v.doctor = rnd_.pick(referring_);
        v.room = nullptr;
        // An end ten years after now marks a visit that is still open; a closed visit's end is its
        // real discharge or finish time.
        const Time never = now_ + days{3650};
        if (v.type == 'I') {
            // An admission starts 2 hours to 3 days before the slip, so the exam falls inside the
            // stay.
            v.start = t - minutes{rnd_.between(120, 3 * 24 * 60)};
            const int y = yearOf(v.start);
            // Two year digits and a five-digit count per year of the start: the 37th admission in
            // a year ending in 07 is 0700037.
            v.idNum = padded(y % 100, 2) + padded(++admissionSeq_[y], 5);
            v.room = &pickRoom();
            const Time discharge = v.start + days{rnd_.between(2, 12)} + hours{rnd_.between(0, 10)};
            // A discharge later than now leaves the stay open. It then has no discharge or billing
            // date, and the visit joins openVisits_.
            v.end = discharge > now_ ? never : discharge;
            const bool open = v.end == never;
            admission_->row({v.idNum, v.patient->hospNum, iso(v.start), open ? Cell() : Cell(iso(discharge)),
                             open ? Cell() : Cell(isoDate(discharge)), v.room->id, v.doctor,
                             v.patient->account});
            const int k = rnd_.between(0, 99);
            // OkeyMRI is 0 for about 3% of open stays and 1 otherwise. The admission type is REG
            // 85%, ER 12% and KV 3%.
            admission2_->row({v.idNum, open && rnd_.chance(0.03) ? 0 : 1,
                              k < 85   ? "REG"
                              : k < 97 ? "ER"
                                       : "KV"});
            if (open)
                openVisits_.push_back(v);
            ++s_.admissions;
        } else if (v.type == 'O') {
            // An out-patient visit starts 10 to 90 minutes before the slip and ends 3 to 6 hours
            // after it starts.
            v.start = t - minutes{rnd_.between(10, 90)};
            const int y = yearOf(v.start);
            const int key = y * 100 + static_cast<int>(monthOf(v.start));
            // A monthly counter under the key y*100+month, whose last four digits are the year's
            // last two and the month. The 12th visit in month 3 of a year ending in 07 gives
            // OPD07030012.
            v.idNum = "OPD" + padded(key % 10000, 4) + padded(++outPatientSeq_[key], 4);
            const Time done = v.start + hours{rnd_.between(3, 6)};
            v.end = done > now_ ? never : done;
            const bool open = v.end == never;
            // OPDStatus is R in about 1% of visits and A otherwise.
            outPatient_->row({v.idNum, v.patient->hospNum, iso(v.start), open ? Cell() : Cell(iso(done)),
                              open ? Cell() : Cell(isoDate(done)), rnd_.chance(0.01) ? "R" : "A",
                              v.patient->account, v.doctor});
            if (open)
                openVisits_.push_back(v);
            ++s_.outPatients;
        } else {
            // A cash visit has no record of its own: it lasts an instant and uses the hospital
            // number as its id.
            v.start = t;
            v.end = t;
            v.idNum = v.patient->hospNum;
        }
        return v;
    }

    // Request numbers restart each year as two year digits and a six-digit count, so the 123rd
    // request in a year ending in 07 is 07000123. counters stores the number that follows the last
    // one.
    std::string nextRequestNum(Time t) {
        const int y = yearOf(t);
        return padded(y % 100, 2) + padded(++requestSeq_[y], 6);
    }

    // One charge slip of a visit: its exams, and the reader's fee, supplies and
    // medicines that go with them; every line carries the slip number.
    void slip(const Visit& v, Time t) {
        std::string refNum;
        // Cash visits get an official receipt from OR-100001 upward and an assessment from MI1
        // upward, paid 20 to 60 minutes before the slip. Other visits use charge slip numbers from
        // C1001S upward.
        if (v.type == 'C') {
            refNum = "OR-" + std::to_string(++orNumber_);
            const std::string assessment = "MI" + std::to_string(++assessmentNum_);
            receipt_->row({refNum, v.patient->hospNum, v.idNum, "OPD", iso(t - minutes{rnd_.between(20, 60)}),
                           assessment, v.doctor, "DR. " + std::string(rnd_.pick(kLastNames)),
                           "CASHIER " + std::to_string(rnd_.between(1, 3))});
            ++s_.receipts;
        } else {
            refNum = "C" + std::to_string(++chargeSlip_) + "S";
        }
        ++s_.slips;
        // Exam prices follow the room: an inpatient's room class (A for the emergency room), class
        // A for out-patients and class G for cash visits.
        const char roomClass = v.type == 'I'   ? (v.room->roomClass ? v.room->roomClass : 'A')
                               : v.type == 'O' ? 'A'
                                               : 'G';
        const std::string roomId = v.type == 'I' ? v.room->id : "OPD";
        const std::string user = rnd_.pick(users_);
        // The slip's age in days, measured against now_, picks the statuses below. Slips older
        // than 0.2 days (4.8 hours) are cancelled with 2% chance, 30 minutes to 10 hours after
        // entry.
        const double age = duration<double, days::period>(now_ - t).count();
        const bool cancelled = age > 0.2 && rnd_.chance(0.02);
        const Time cancelDate = t + minutes{rnd_.between(30, 600)};

        // One request line before it is written; location and invCode are null for exam and reader
        // lines.
        struct Line {
            const char* revenue;
            std::string item, description;
            double quantity, amount;
            const char* location;
            const char* invCode;
        };
        std::vector<Line> lines;
        // One exam 80% of the time, two 17% (0.2 × 0.85) and three 3%. A repeated exam is drawn
        // again, so a slip never lists the same exam twice.
        const int exams = rnd_.chance(0.8) ? 1 : rnd_.chance(0.85) ? 2 : 3;
        bool contrast = false;
        std::vector<const Exam*> chosen;
        while (static_cast<int>(chosen.size()) < exams) {
            const Exam& e = pickExam(v.patient->sex);
            if (std::find(chosen.begin(), chosen.end(), &e) != chosen.end())
                continue;
            chosen.push_back(&e);
            contrast = contrast || e.contrast;
            lines.push_back({"MI", e.code, e.name, 1, rate(e.base, roomClass), nullptr, nullptr});
        }
        // A reader's fee goes on 55% of non-cash slips, at 1500 or 2000 split 70/30, with the
        // radiologist's id as its item.
        if (v.type != 'C' && rnd_.chance(0.55)) {
            const std::string& reader = rnd_.pick(radiologists_);
            lines.push_back(
                {"MD", reader, readerName_[reader], 1, rnd_.chance(0.7) ? 1500.0 : 2000.0, nullptr, nullptr});
        }
        // Inpatients pay the in price of supplies and medicines; everyone else pays the out price.
        const bool inPrice = v.type == 'I';
        if (rnd_.chance(v.type == 'C' ? 0.25 : 0.35)) {
            const StockItem& s = rnd_.pick(kSupplies);
            const int q = rnd_.between(1, 2);
            lines.push_back(
                {"MS", s.id, s.name, double(q), q * (inPrice ? s.priceIn : s.priceOut), "MRISUP", "CSR"});
        }
        // With a contrast exam, 90% of slips add one of the first two medicines; without one, 5%
        // add any medicine.
        if (contrast ? rnd_.chance(0.9) : rnd_.chance(0.05)) {
            const StockItem& m =
                contrast ? kMedicines[static_cast<std::size_t>(rnd_.between(0, 1))] : rnd_.pick(kMedicines);
            lines.push_back({"MZ", m.id, m.name, 1, inPrice ? m.priceIn : m.priceOut, "MRIPHA", "PHA"});
        }

        // Some exams were asked for by the ward or clinic first.
        std::optional<long long> wardRequest;
        std::string wardRef;
        // About 5% of non-cash slips come from a served ward or clinic request for the first line.
        // That line is always an exam, because exams are added first, and its request row gets the
        // request's id and reference.
        if (v.type != 'C' && rnd_.chance(0.05)) {
            wardRequest = ++nurseRequestId_;
            // Request 42 in month 3 of a year ending in 07 gives WR-0703-0042 for an inpatient, or
            // OC-0703-0042 for an out-patient.
            wardRef = (v.type == 'I' ? "WR-" : "OC-") + padded(yearOf(t) % 100, 2) + padded(monthOf(t), 2) +
                      "-" + padded(nurseRequestId_ % 10000, 4);
            const Line& exam = lines.front();
            nurse_->row({*wardRequest, "MI", std::string(1, v.type), v.patient->hospNum, v.idNum, exam.item,
                         1.0, exam.amount, v.doctor, nurseName(), rnd_.pick(kWardRemarks), wardRef,
                         iso(t - minutes{rnd_.between(30, 360)}), "S", user, iso(t), nullptr, nullptr});
            ++s_.nurseRequests;
        }
        // About 0.5% of these slips also leave a revoked request for another exam, linked to no
        // line. It fills RevokedBy and RevokedDate instead of the served columns.
        if (v.type != 'C' && rnd_.chance(0.005)) {
            const Exam& e = pickExam(v.patient->sex);
            ++nurseRequestId_;
            nurse_->row({nurseRequestId_, "MI", std::string(1, v.type), v.patient->hospNum, v.idNum, e.code,
                         1.0, rate(e.base, roomClass), v.doctor, nurseName(), "",
                         std::string("WR-REV-") + std::to_string(nurseRequestId_),
                         iso(t - minutes{rnd_.between(60, 600)}), "R", nullptr, nullptr, user, iso(t)});
            ++s_.nurseRequests;
        }

        bool first = true;
        for (const Line& l : lines) {
            // Stops as soon as the requested total is reached, even in the middle of a slip, so
            // the number of request rows equals o_.requests exactly.
            if (s_.requests >= o_.requests)
                return;
            const std::string requestNum = nextRequestNum(t);
            std::string status;
            // Cancelled lines get R and non-exam lines X. Exam lines depend on age: under a day W
            // 70%, X 24%, Y 6%; under four days W 20%, X 32%, Y 48%; older Y 96.5%, X about 3%, W
            // about 0.5%.
            if (cancelled)
                status = "R";
            else if (std::string_view(l.revenue) != "MI")
                status = "X";
            else if (age < 1)
                status = rnd_.chance(0.7) ? "W" : rnd_.chance(0.8) ? "X" : "Y";
            else if (age < 4)
                status = rnd_.chance(0.2) ? "W" : rnd_.chance(0.4) ? "X" : "Y";
            else
                status = rnd_.chance(0.965) ? "Y" : rnd_.chance(0.85) ? "X" : "W";
            // Only the first line carries the ward request's reference and id.
            const bool linked = first && wardRequest;
            request_->row({requestNum,
                           refNum,
                           l.revenue,
                           std::string(1, v.type),
                           v.patient->hospNum,
                           v.idNum,
                           l.item,
                           l.description,
                           l.quantity,
                           l.amount,
                           v.doctor,
                           roomId,
                           user,
                           iso(t),
                           status,
                           l.location ? Cell(l.location) : Cell(),
                           l.invCode ? Cell(l.invCode) : Cell(),
                           linked ? Cell(wardRef) : Cell(),
                           linked ? Cell(*wardRequest) : Cell(),
                           cancelled ? Cell(rnd_.pick(users_)) : Cell(),
                           cancelled ? Cell(iso(cancelDate)) : Cell()});
            ++s_.requests;
            first = false;
            // Cash slips are paid at the counter and get no patient charge rows.
            if (v.type == 'C')
                continue;
            // A reader's fee line puts the radiologist's id in DoctorID; other lines leave it
            // NULL.
            const Cell reader = std::string_view(l.revenue) == "MD" ? Cell(l.item) : Cell();
            charge_->row({std::string(1, v.type), v.idNum, v.patient->hospNum, l.revenue, l.item,
                          l.description, l.quantity, l.amount, reader, refNum, requestNum, iso(t), user});
            // A cancelled line is offset by a second row with negated quantity and amount at the
            // cancel date, so each pair sums to zero.
            if (cancelled)
                charge_->row({std::string(1, v.type), v.idNum, v.patient->hospNum, l.revenue, l.item,
                              l.description, -l.quantity, -l.amount, reader, refNum, requestNum,
                              iso(cancelDate), user});
        }
    }

    // The requesting nurse written on ward requests: RN, then a female first name, then a last
    // name.
    std::string nurseName() {
        return "RN " + std::string(rnd_.pick(kFemaleNames)) + " " + rnd_.pick(kLastNames);
    }

    // Writes all visits and slips. The Inserters live on this frame and are reached from newVisit
    // and slip through the member pointers, which are cleared at the end because the statements
    // are finalized when this returns.
    void work() {
        Inserter admission(db_, "PATIENT_DATA", "tbPatient",
                           {"IDNum", "HospNum", "AdmDate", "DcrDate", "BillingDate", "RoomID",
                            "AttendingDrID", "AccountNum"});
        Inserter admission2(db_, "PATIENT_DATA", "tbPatient2", {"IDNum", "OkeyMRI", "AdmissionTypeID"});
        Inserter outPatient(
            db_, "PATIENT_DATA", "tbOutPatient",
            {"IdNum", "HospNum", "AdmDate", "DcrDate", "BillingDate", "OPDStatus", "AccountNum", "DoctorID"});
        Inserter request(db_, "RADIOLOGY", "tbMRIRequest",
                         {"RequestNum", "RefNum",  "RevenueID",   "PatientType",    "HospNum",
                          "IDNum",      "ItemID",  "Description", "Quantity",       "Amount",
                          "DoctorID",   "RoomID",  "UserID",      "TransDate",      "Status",
                          "LocationID", "InvCode", "RequestRef",  "NurseRequestID", "CancelledBy",
                          "CancelDate"});
        Inserter charge(db_, "BILLING", "tbPatientCharges",
                        {"PatientType", "IDNum", "HospNum", "RevenueID", "ItemID", "Description", "Quantity",
                         "Amount", "DoctorID", "RefNum", "RequestNum", "TransDate", "UserID"});
        Inserter nurse(db_, "RADIOLOGY", "tbNurseRequest",
                       {"RequestID", "RevenueID", "PatientType", "HospNum", "IDNum", "ItemID", "Quantity",
                        "Amount", "DoctorID", "RequestingNurse", "Remarks", "RequestRef", "RequestDate",
                        "Status", "ServedBy", "ServedDate", "RevokedBy", "RevokedDate"});
        Inserter receipt(db_, "BILLING", "tbCashReceipt",
                         {"ORNumber", "HospNum", "IDNum", "RoomID", "PaidDate", "AssessmentNum",
                          "RequestDocID", "DoctorName", "Cashier"});
        admission_ = &admission;
        admission2_ = &admission2;
        outPatient_ = &outPatient;
        request_ = &request;
        charge_ = &charge;
        nurse_ = &nurse;
        receipt_ = &receipt;

        // Work spreads evenly over the department's hours (06:00 to 21:00) of
        // every day of the years, up to a little before now.
        const sys_days firstDay = floor<days>(now_) - days{365 * o_.years};
        const sys_days today = floor<days>(now_);
        // Fifteen working hours of 3600 seconds each, or 54000 seconds per day.
        const long long perDay = 15 * 3600;
        // Today counts only its working seconds up to 15 minutes before now, clamped between 0 and
        // a full day.
        const long long todaySoFar = std::clamp<long long>(
            duration_cast<seconds>(now_ - minutes{15} - (today + hours{6})).count(), 0, perDay);
        // The total working seconds across all days: one year gives 365 × 54000 = 19,710,000 plus
        // today's part.
        const double working = double((today - firstDay).count()) * perDay + double(todaySoFar);
        while (s_.requests < o_.requests) {
            // Request k is placed at the fraction k/N of that span, so slips are spaced by the
            // number of requests they produce.
            const auto at = static_cast<long long>(working * s_.requests / o_.requests);
            // Converts back to a time: at = 60000 falls on the second day (60000 / 54000 = 1),
            // 6000 seconds after 06:00, which is 07:40.
            const Time t = firstDay + days{at / perDay} + hours{6} + seconds{at % perDay};
            const Visit v = newVisit(t);
            slip(v, t);
            // A stay brings more exams later, while the patient is still in.
            if (v.type == 'I') {
                Time next = t;
                // A quarter of stays get one or two later slips, each 8 to 48 hours after the
                // previous one. A later slip is dropped once it passes discharge or 15 minutes
                // before now.
                for (int more = rnd_.chance(0.25) ? rnd_.between(1, 2) : 0; more > 0; --more) {
                    next += hours{rnd_.between(8, 48)};
                    if (next >= v.end || next > now_ - minutes{15})
                        break;
                    slip(v, next);
                }
            }
        }
        // Includes the negated rows of cancelled lines.
        s_.charges = charge.count();
        admission_ = admission2_ = outPatient_ = request_ = charge_ = nurse_ = receipt_ = nullptr;
    }

    // What the wards and clinics have sent and nobody has charged yet: a
    // handful for MRI, and a few for the other imaging departments.
    void pendingWardRequests() {
        // These rows leave the served and revoked columns out, so those stay empty, and the status
        // is P.
        Inserter nurse(db_, "RADIOLOGY", "tbNurseRequest",
                       {"RequestID", "RevenueID", "PatientType", "HospNum", "IDNum", "ItemID", "Quantity",
                        "Amount", "DoctorID", "RequestingNurse", "Remarks", "RequestRef", "RequestDate",
                        "Status"});
        // Each pending request is dated 5 to 300 minutes before now. Its reference has five digits
        // of the id, unlike the served requests' month-based form.
        auto add = [&](const Visit& v, const char* revenue, const std::string& item, double amount) {
            ++nurseRequestId_;
            nurse.row({nurseRequestId_, revenue, std::string(1, v.type), v.patient->hospNum, v.idNum, item,
                       1.0, amount, v.doctor, nurseName(), rnd_.pick(kWardRemarks),
                       (v.type == 'I' ? "WR-" : "OC-") + padded(nurseRequestId_ % 100000, 5),
                       iso(now_ - minutes{rnd_.between(5, 300)}), "P"});
        };
        for (std::size_t i = 0; i < openVisits_.size() && i < 9; ++i) {
            // Counts back from the newest open visit in steps of three, wrapping round: with 20
            // open visits, i = 0..8 picks 19, 16, 13, 10, 7, 4, 1, 18, 15. With few open visits
            // the same one can come up twice, and with none the loop does nothing.
            const Visit& v = openVisits_[openVisits_.size() - 1 - i * 3 % openVisits_.size()];
            const Exam& e = pickExam(v.patient->sex);
            // Priced by the stay's room class; out-patients and the emergency room use class A.
            add(v, "MI", e.code, rate(e.base, v.room && v.room->roomClass ? v.room->roomClass : 'A'));
        }
        // The first three open visits recorded get an X-ray and the next two a CT, at the
        // catalogue's class-A prices.
        for (std::size_t i = 0; i < openVisits_.size() && i < 5; ++i)
            add(openVisits_[i], i < 3 ? "XR" : "CT", i < 3 ? "XR001" : "CT001", i < 3 ? 450.0 : 4500.0);
        s_.pendingNurseRequests = nurse.count();
        // Pending requests also count toward the total of nurse requests.
        s_.nurseRequests += nurse.count();
    }

    // Seeds the department's numbering with the value after the last one used, so new entries
    // continue the generated series. For a year with no requests, requestSeq_[y] is 0 and the
    // stored request number is the year's two digits followed by 000001.
    void counters() {
        const int y = yearOf(now_);
        exec(db_, "INSERT INTO RADIOLOGY__tbMRIRequestNum (CSlip) VALUES (" +
                      std::to_string(chargeSlip_ + 1) + ")");
        exec(db_, "INSERT INTO RADIOLOGY__tbRadioCounter (Name, Value) VALUES ('MRIRequest', " +
                      padded(y % 100, 2) + padded(requestSeq_[y] + 1, 6) + "), ('NurseRequest', " +
                      std::to_string(nurseRequestId_ + 1) + ")");
        exec(db_, "INSERT INTO BILLING__tbAssessmentNum (AssessmentNum) VALUES (" +
                      std::to_string(assessmentNum_ + 1) + ")");
    }

    sqlite3* db_;
    const HospitalGenerator::Options& o_;
    HospitalGenerator::Summary& s_;
    Random rnd_;
    Time now_;

    // Ids collected in catalogues for later random picks.
    std::vector<std::string> radiologists_, referring_, companies_, hmos_, users_;
    // Maps a radiologist's id to the name written on reader-fee lines.
    std::map<std::string, std::string> readerName_;
    // Visits keep pointers into rooms_ and patients_, so neither may change once work starts.
    std::vector<Room> rooms_;
    std::vector<Patient> patients_;
    // Indexes into patients_ split by kind, so cash walk-ins and everyone else draw from separate
    // pools.
    std::vector<int> regularIdx_, walkInIdx_;
    // Copies of the admissions and out-patient visits still open at now_, in the order they were
    // created.
    std::vector<Visit> openVisits_;

    // Per-year admission and request counters, and per-month out-patient counters keyed by
    // year*100+month; each starts at 0 through operator[].
    std::map<int, long long> admissionSeq_, outPatientSeq_, requestSeq_;
    // The last numbers used, so the first slip is C1001S, the first receipt OR-100001, the first
    // assessment MI1 and the first ward request id 1.
    long long chargeSlip_ = 1000, orNumber_ = 100000, assessmentNum_ = 0, nurseRequestId_ = 0;

    // Borrowed from work's local Inserters, and null outside it.
    Inserter* admission_ = nullptr;
    Inserter* admission2_ = nullptr;
    Inserter* outPatient_ = nullptr;
    Inserter* request_ = nullptr;
    Inserter* charge_ = nullptr;
    Inserter* nurse_ = nullptr;
    Inserter* receipt_ = nullptr;
};

} // namespace

// Throws if the target already exists, so an existing database is never overwritten.
HospitalGenerator::Summary HospitalGenerator::generate(const std::string& path, const Options& options) {
    if (std::filesystem::exists(path))
        throw std::runtime_error(path + " already exists");
    const auto started = steady_clock::now();
    // Built under another name and renamed when complete, so that an
    // interrupted run never leaves a half-filled database behind.
    const std::string partial = path + ".part";
    // Removes the partial file and SQLite's side files for it: the WAL, the shared-memory file and
    // the rollback journal.
    auto removePartial = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(partial + suffix);
    };
    // Clears leftovers of an earlier interrupted run before opening.
    removePartial();
    Summary summary;
    try {
        auto db = server::Database::open(partial, server::Database::OpenMode::CreateEmpty);
        sqlite3* h = db->handle();
        // One transaction with a large cache: every index page stays in memory
        // until the commit writes it once. The cache is above the memory bound
        // the server sets for statements, so the bulk load lifts it.
        sqlite3_hard_heap_limit64(0);
        // A negative cache_size is in KiB, so this is 1 GiB. The hard heap limit of 0 set just
        // before lifts SQLite's limit for the whole process.
        exec(h, "PRAGMA cache_size = -1048576");
        // IMMEDIATE takes the write lock at once, so the whole load runs as a single write
        // transaction.
        exec(h, "BEGIN IMMEDIATE");
        try {
            Generator(h, options, summary).run();
            exec(h, "COMMIT");
        } catch (...) {
            // The rollback's own result is ignored, so the exception rethrown is the one from
            // generation or commit.
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        // Moves the committed pages from the WAL into the main file and truncates the WAL, so the
        // renamed file holds everything by itself.
        exec(h, "PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (...) {
        // Any failure deletes the partial files before rethrowing.
        removePartial();
        throw;
    }
    // The rename happens only after a complete commit and checkpoint.
    std::filesystem::rename(partial, path);
    // Removes any side files still named after the partial path.
    removePartial();
    // Elapsed wall time of the whole build, including the file clean-up and the rename.
    summary.seconds = duration<double>(steady_clock::now() - started).count();
    return summary;
}

} // namespace tavrix::bench
