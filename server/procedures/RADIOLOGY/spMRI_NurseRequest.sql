-- RADIOLOGY..spMRI_NurseRequest
-- The MRI requests that wards and clinics sent and nobody has charged or
-- revoked yet, oldest first: one row per requested exam with everything the
-- entry screens need to be filled without a look-up. The pending-request
-- list shows the columns in this order and hands a request over by name:
--  1 hospital number, 2 admission or OPD number, 3-5 last, first and middle
--  name, 6 exam code, 7 exam name, 8 amount, 9 when the ward sent it,
--  10-12 house/street, barangay, town and province, 13 sex, 14 civil status,
--  15 birth date, 16 age, 17 admission (or registration) date, 18 room
--  ("OPD" for out-patients), 19 doctor code, 20 doctor, 21 quantity,
--  22 the ward's remarks, 23 patient type (I or O), 24 request ID,
--  25 requesting nurse, 26 the station that sent it, 27 the paying account,
--  28 the ward's reference.
-- Columns 9, 22, 26 and 27 are shown for the clerk to judge the request by:
-- how long it has waited, what the ward asks to be minded (backquotes read
-- back as apostrophes), where it comes from (the room's station, or the
-- out-patient department) and who pays (company or HMO; empty for a
-- personal account). A request whose patient is not on file is listed all
-- the same, as the pending count counts it.
-- returns: Hospital No., Adm./OPD No., Last Name, First Name, Middle Name, Code, Exam, Amount, Requested, House/Street, Barangay, Town/Province, Sex, Civil Status, Birth Date, Age, Admission Date, Room, Doctor ID, Doctor, Quantity, Remarks, Type, Request ID, Requesting Nurse, Station, Account, Reference
SELECT n.HospNum AS "Hospital No.",
       n.IDNum AS "Adm./OPD No.",
       coalesce(m.LastName, '') AS "Last Name",
       coalesce(m.FirstName, '') AS "First Name",
       coalesce(m.MiddleName, '') AS "Middle Name",
       n.ItemID AS "Code",
       coalesce(e.OtherRevenue, '') AS "Exam",
       n.Amount AS "Amount",
       n.RequestDate AS "Requested",
       coalesce(m.HouseStreet, '') AS "House/Street",
       coalesce(m.Barangay, '') AS "Barangay",
       CASE WHEN a.ZipCode IS NULL THEN '' ELSE a.Town || ', ' || coalesce(a.Province, '') END AS "Town/Province",
       coalesce(m.Sex, '') AS "Sex",
       coalesce(m.CivilStatus, '') AS "Civil Status",
       m.BirthDate AS "Birth Date",
       coalesce(CAST(age_years(m.BirthDate) AS TEXT), m.Age, '') AS "Age",
       coalesce(p.AdmDate, o.AdmDate) AS "Admission Date",
       CASE WHEN n.PatientType = 'I' THEN coalesce(p.RoomID, '') ELSE 'OPD' END AS "Room",
       coalesce(n.DoctorID, '') AS "Doctor ID",
       CASE WHEN d.DoctorID IS NULL THEN '' ELSE 'DR. ' || d.LastName || ', ' || coalesce(d.FirstName, '') END AS "Doctor",
       n.Quantity AS "Quantity",
       replace(coalesce(n.Remarks, ''), '`', '''') AS "Remarks",
       n.PatientType AS "Type",
       n.RequestID AS "Request ID",
       coalesce(n.RequestingNurse, '') AS "Requesting Nurse",
       CASE WHEN n.PatientType = 'I' THEN coalesce(s.Station, '') ELSE 'OUT-PATIENT DEPARTMENT' END AS "Station",
       coalesce(c.AccountNum || ' - ' || c.Company, '') AS "Account",
       coalesce(n.RequestRef, '') AS "Reference"
FROM RADIOLOGY..tbNurseRequest n
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HospNum
LEFT JOIN BUILD_FILE..tbCoOtherRevenue e ON e.OtherRevenueID = n.ItemID
LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode
LEFT JOIN PATIENT_DATA..tbPatient p ON n.PatientType = 'I' AND p.IDNum = n.IDNum
LEFT JOIN PATIENT_DATA..tbOutPatient o ON n.PatientType <> 'I' AND o.IdNum = n.IDNum
LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID
LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = n.DoctorID
LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = coalesce(nullif(coalesce(p.AccountNum, o.AccountNum), ''), m.AccountNum)
WHERE n.RevenueID = 'MI' AND n.Status = 'P'
ORDER BY n.RequestDate, n.RequestID;
