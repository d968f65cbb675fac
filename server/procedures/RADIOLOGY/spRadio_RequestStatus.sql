-- RADIOLOGY..spRadio_RequestStatus
-- The request status board: every examination line of the department whose
-- transaction date falls in the span (both days whole), oldest first, with
-- its state as one letter: R cancelled, Y once a result is saved or
-- verified, X charged and waiting for its result. The search text narrows
-- the lines to patients whose last name begins with it (a backquote counts
-- as an apostrophe), or whose hospital or admission number it is; an empty
-- text lists every line of the span.
-- It runs on every keystroke, so each way of matching reads only what it
-- must: a number goes straight to the patient's and the admission's lines;
-- a name (which never begins with a digit) reads the span's lines from the
-- date and department index and each line's patient from an index that
-- holds what the board shows of a patient, and a line's own row is read
-- only when it is shown. The lines come first (CROSS JOIN keeps SQLite to
-- that order; PostgreSQL plans it as any join): otherwise SQLite reads every
-- line of the span for a number.
-- @Department: the imaging department's number (4 for MRI)
-- @StartDate: first transaction date, mm/dd/yyyy
-- @EndDate: last transaction date, mm/dd/yyyy
-- @Search: the text typed, as typed
-- The scanner's last report of the exam ends each line: "In progress 10:42",
-- "Done 11:05", "Stopped: " and the reason, or nothing.
-- returns: Hospital #, Admission #, Patient Name, Item ID, Item Description, Transaction Date, Status, Room, Doctor ID, Birthdate, Age, Sex, Scanner
SELECT "Hospital #", "Admission #", "Patient Name", "Item ID", "Item Description", "Transaction Date", "Status",
       "Room", "Doctor ID", "Birthdate", "Age", "Sex",
       coalesce((SELECT CASE p.Status WHEN 'IN PROGRESS' THEN 'In progress ' || substr(p.StartDate, 12, 5)
                                      WHEN 'COMPLETED' THEN 'Done ' || substr(p.EndDate, 12, 5)
                                      ELSE 'Stopped: ' || coalesce(p.Reason, '') END
                 FROM RADIOLOGY..tbMRIPerformedStep p WHERE p.RequestNum = lines.RequestNum
                 ORDER BY p.UpdatedDate DESC, p.StepUID DESC LIMIT 1), '') AS "Scanner"
FROM (SELECT r.RequestNum, r.HospNum AS "Hospital #", r.IDNum AS "Admission #",
             m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '') AS "Patient Name",
             r.ItemID AS "Item ID", coalesce(r.Description, '') AS "Item Description",
             r.TransDate AS "Transaction Date",
             CASE r.Status WHEN 'R' THEN 'R' WHEN 'X' THEN 'Y' WHEN 'Y' THEN 'Y' ELSE 'X' END AS "Status",
             coalesce(r.RoomID, '') AS "Room", coalesce(r.DoctorID, '') AS "Doctor ID", m.BirthDate AS "Birthdate",
             coalesce(CAST(age_years(m.BirthDate) AS TEXT), m.Age, '') AS "Age", coalesce(m.Sex, '') AS "Sex"
      FROM RADIOLOGY..tbMRIRequest r
      CROSS JOIN PATIENT_DATA..tbMaster m
      WHERE m.HospNum = r.HospNum AND trim(@Department) = '4' AND trim(@Search) = ''
        AND r.RevenueID = 'MI' AND r.TransDate >= parse_date(@StartDate)
        AND r.TransDate <= substr(parse_date(@EndDate), 1, 10) || ' 23:59:59'
      UNION ALL
      SELECT r.RequestNum, r.HospNum, r.IDNum,
             m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, ''),
             r.ItemID, coalesce(r.Description, ''), r.TransDate,
             CASE r.Status WHEN 'R' THEN 'R' WHEN 'X' THEN 'Y' WHEN 'Y' THEN 'Y' ELSE 'X' END,
             coalesce(r.RoomID, ''), coalesce(r.DoctorID, ''), m.BirthDate,
             coalesce(CAST(age_years(m.BirthDate) AS TEXT), m.Age, ''), coalesce(m.Sex, '')
      FROM RADIOLOGY..tbMRIRequest r
      CROSS JOIN PATIENT_DATA..tbMaster m
      WHERE m.HospNum = r.HospNum AND trim(@Department) = '4' AND trim(@Search) <> ''
        AND r.HospNum = trim(@Search)
        AND r.RevenueID = 'MI' AND r.TransDate >= parse_date(@StartDate)
        AND r.TransDate <= substr(parse_date(@EndDate), 1, 10) || ' 23:59:59'
      UNION ALL
      SELECT r.RequestNum, r.HospNum, r.IDNum,
             m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, ''),
             r.ItemID, coalesce(r.Description, ''), r.TransDate,
             CASE r.Status WHEN 'R' THEN 'R' WHEN 'X' THEN 'Y' WHEN 'Y' THEN 'Y' ELSE 'X' END,
             coalesce(r.RoomID, ''), coalesce(r.DoctorID, ''), m.BirthDate,
             coalesce(CAST(age_years(m.BirthDate) AS TEXT), m.Age, ''), coalesce(m.Sex, '')
      FROM RADIOLOGY..tbMRIRequest r
      CROSS JOIN PATIENT_DATA..tbMaster m
      WHERE m.HospNum = r.HospNum AND trim(@Department) = '4' AND trim(@Search) <> ''
        AND r.IDNum = trim(@Search) AND r.HospNum <> trim(@Search)
        AND r.RevenueID = 'MI' AND r.TransDate >= parse_date(@StartDate)
        AND r.TransDate <= substr(parse_date(@EndDate), 1, 10) || ' 23:59:59'
      UNION ALL
      SELECT r.RequestNum, r.HospNum, r.IDNum,
             m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, ''),
             r.ItemID, coalesce(r.Description, ''), r.TransDate,
             CASE r.Status WHEN 'R' THEN 'R' WHEN 'X' THEN 'Y' WHEN 'Y' THEN 'Y' ELSE 'X' END,
             coalesce(r.RoomID, ''), coalesce(r.DoctorID, ''), m.BirthDate,
             coalesce(CAST(age_years(m.BirthDate) AS TEXT), m.Age, ''), coalesce(m.Sex, '')
      FROM RADIOLOGY..tbMRIRequest r
      CROSS JOIN PATIENT_DATA..tbMaster m
      WHERE m.HospNum = r.HospNum AND trim(@Department) = '4' AND trim(@Search) <> ''
        AND NOT (substr(trim(@Search), 1, 1) BETWEEN '0' AND '9')
        AND r.RevenueID = 'MI' AND r.TransDate >= parse_date(@StartDate)
        AND r.TransDate <= substr(parse_date(@EndDate), 1, 10) || ' 23:59:59'
        AND r.HospNum <> trim(@Search) AND r.IDNum <> trim(@Search)
        AND m.LastName >= replace(ltrim(@Search), '`', '''')
        AND m.LastName < replace(ltrim(@Search), '`', '''') || char(1114111)) lines
ORDER BY "Transaction Date", RequestNum;
