-- The department's reports: the per-user rows that the in-patient daily
-- census and the patient's ledger are printed from, and what the report
-- procedures need indexed. A month or a day of lines is read through the
-- transaction-date index and a stay through the admission index, both in the
-- base schema. (An index by department and date was tried: without
-- statistics SQLite then preferred it to the admission index when counting a
-- stay's exams, and the census took a minute instead of milliseconds.)

-- The in-patient daily census as last prepared by each user
-- (RADIOLOGY..spMRI_DailyIn): the day's in-patient MRI exams with their station.
CREATE TABLE REPORTS..tbMRIDailyIn (
    LineID       INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID       TEXT NOT NULL COLLATE NOCASE,
    ReportDate   DATETIME NOT NULL,        -- the day asked for
    RequestNum   TEXT,
    RefNum       TEXT,
    TransDate    DATETIME,
    HospNum      TEXT,
    IDNum        TEXT,
    PatientName  TEXT,
    RoomID       TEXT,
    StationID    TEXT,
    Station      TEXT,
    ItemID       TEXT,
    Exam         TEXT,
    DoctorName   TEXT,                     -- the requesting doctor
    Quantity     REAL,
    Amount       REAL,
    Status       TEXT,                     -- W, X or Y of the request
    State        TEXT,                     -- the status in words
    EncoderName  TEXT,                     -- who charged the exam
    PreparedDate DATETIME NOT NULL
);
CREATE INDEX REPORTS..ixMRIDailyInUser ON REPORTS..tbMRIDailyIn(UserID);

-- The patient's MRI ledger as last prepared by each user (RADIOLOGY..spMRI_Ledger):
-- every charge of one stay, a cancelled line as its charge and its reversal.
CREATE TABLE REPORTS..tbMRILedger (
    LineID       INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID       TEXT NOT NULL COLLATE NOCASE,
    PatientType  TEXT NOT NULL,            -- I admission, O out-patient registration
    IDNum        TEXT NOT NULL,
    HospNum      TEXT,
    RequestNum   TEXT,
    RefNum       TEXT,
    RevenueID    TEXT,
    ItemID       TEXT,
    Description  TEXT,
    Quantity     REAL,
    Amount       REAL,                     -- negative for a reversal
    TransDate    DATETIME,
    Entry        TEXT,                     -- CHARGE or REVERSAL
    PreparedDate DATETIME NOT NULL
);
CREATE INDEX REPORTS..ixMRILedgerUser ON REPORTS..tbMRILedger(UserID);

-- The audit shows what each line left on the patient's bill.
CREATE INDEX BILLING..ixChargesRequestNum ON BILLING..tbPatientCharges(RequestNum);
