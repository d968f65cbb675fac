-- RADIOLOGY..spRadio_RequestStatus
-- The request status board: every examination line of the department whose
-- transaction date falls in the span (both days whole), oldest first, with
-- its state as one letter: R cancelled, Y once a result is saved or
-- verified, X charged and waiting for its result. The search text narrows
-- the lines to patients whose last name begins with it (a backquote counts
-- as an apostrophe), or whose hospital or admission number it is; an empty
-- text lists every line of the span. It runs on every keystroke: the span is
-- read by the department and date index, each line's patient by key.
-- @Department: the imaging department's number (4 for MRI)
-- @StartDate: first transaction date, mm/dd/yyyy
-- @EndDate: last transaction date, mm/dd/yyyy
-- @Search: the text typed, as typed
-- returns: Hospital #, Admission #, Patient Name, Item ID, Item Description, Transaction Date, Status, Room, Doctor ID, Birthdate, Age, Sex
SELECT r.HospNum AS "Hospital #", r.IDNum AS "Admission #",
       m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '') AS "Patient Name",
       r.ItemID AS "Item ID", coalesce(r.Description, '') AS "Item Description", r.TransDate AS "Transaction Date",
       CASE r.Status WHEN 'R' THEN 'R' WHEN 'X' THEN 'Y' WHEN 'Y' THEN 'Y' ELSE 'X' END AS "Status",
       coalesce(r.RoomID, '') AS "Room", coalesce(r.DoctorID, '') AS "Doctor ID", m.BirthDate AS "Birthdate",
       coalesce(CAST(age_years(m.BirthDate) AS TEXT), m.Age, '') AS "Age", coalesce(m.Sex, '') AS "Sex"
FROM RADIOLOGY..tbMRIRequest r
JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum
WHERE trim(@Department) = '4' AND r.RevenueID = 'MI'
  AND r.TransDate >= parse_date(@StartDate)
  AND r.TransDate <= substr(parse_date(@EndDate), 1, 10) || ' 23:59:59'
  AND (trim(@Search) = ''
       OR r.HospNum = trim(@Search) OR r.IDNum = trim(@Search)
       OR (m.LastName >= replace(ltrim(@Search), '`', '''')
           AND m.LastName < replace(ltrim(@Search), '`', '''') || char(1114111)))
ORDER BY r.TransDate, r.RequestNum;
