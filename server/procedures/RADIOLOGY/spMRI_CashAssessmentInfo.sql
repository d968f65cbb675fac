-- RADIOLOGY..spMRI_CashAssessmentInfo
-- The patients a cash assessment or a booking can be made for. Class 3: the
-- admitted patients not yet discharged, with their room's class (the rate the
-- assessment prices exams at). Class 4: the out-patients whose registration
-- is neither revoked nor discharged, and the walk-ins (hospital numbers
-- beginning with T), whose ID number is "CASH". Class 1: the walk-ins only.
-- Mode 2 finds one patient by an exact admission, OPD or hospital number only,
-- so that a typed name finds nobody and the caller opens its list; a hospital
-- number with several current stays gives the newest. Mode 1 lists the
-- patients whose last name begins with the text (a backquote counts as an
-- apostrophe; '' lists all), by name, at most 200 rows.
-- @PatientClass: 3 confined, 4 out-patients and walk-ins, 1 walk-ins
-- @Mode: 2 one patient by number, 1 the list by last name
-- @Key: the number (mode 2) or the start of the last name (mode 1)
-- returns: mode 2: IDNum, HospNum, LastName, FirstName, MiddleName, ZipCode, RoomClassID (no row when not found; RoomClassID empty outside class 3); mode 1: IDNum, HospNum, LastName, FirstName, MiddleName, Room (the room of an admission, OPD for a registration, empty for a walk-in)
-- when: trim(@PatientClass) = '3' AND trim(@Mode) = '2'
SELECT p.IDNum, p.HospNum, m.LastName, coalesce(m.FirstName, '') AS FirstName,
       coalesce(m.MiddleName, '') AS MiddleName, coalesce(m.ZipCode, '') AS ZipCode,
       coalesce(r.RoomClassID, '') AS RoomClassID
FROM PATIENT_DATA..tbPatient p
JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID
WHERE p.DcrDate IS NULL AND trim(@Key) <> '' AND (p.IDNum = trim(@Key) OR p.HospNum = trim(@Key))
ORDER BY CASE WHEN p.IDNum = trim(@Key) THEN 0 ELSE 1 END, p.AdmDate DESC
LIMIT 1;
-- when: trim(@PatientClass) = '3' AND trim(@Mode) <> '2'
SELECT p.IDNum, p.HospNum, m.LastName, coalesce(m.FirstName, '') AS FirstName,
       coalesce(m.MiddleName, '') AS MiddleName, coalesce(p.RoomID, '') AS Room
FROM PATIENT_DATA..tbMaster m
JOIN PATIENT_DATA..tbPatient p ON p.HospNum = m.HospNum AND p.DcrDate IS NULL
WHERE m.LastName >= replace(trim(@Key), '`', '''')
  AND m.LastName < replace(trim(@Key), '`', '''') || char(1114111)
ORDER BY m.LastName, m.FirstName, m.MiddleName, p.IDNum
LIMIT 200;
-- when: trim(@PatientClass) IN ('1', '4') AND trim(@Mode) = '2'
SELECT IDNum, HospNum, LastName, FirstName, MiddleName, ZipCode, RoomClassID
FROM (SELECT o.IdNum AS IDNum, o.HospNum, m.LastName, coalesce(m.FirstName, '') AS FirstName,
             coalesce(m.MiddleName, '') AS MiddleName, coalesce(m.ZipCode, '') AS ZipCode, '' AS RoomClassID,
             CASE WHEN o.IdNum = trim(@Key) THEN 0 ELSE 1 END AS Exact, o.AdmDate AS Since
      FROM PATIENT_DATA..tbOutPatient o
      JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum
      WHERE trim(@PatientClass) = '4' AND o.DcrDate IS NULL AND coalesce(o.OPDStatus, '') <> 'R'
        AND trim(@Key) <> '' AND (o.IdNum = trim(@Key) OR o.HospNum = trim(@Key))
      UNION ALL
      SELECT 'CASH', m.HospNum, m.LastName, coalesce(m.FirstName, ''), coalesce(m.MiddleName, ''),
             coalesce(m.ZipCode, ''), '', 2, NULL
      FROM PATIENT_DATA..tbMaster m
      WHERE m.HospNum = trim(@Key) AND upper(substr(m.HospNum, 1, 1)) = 'T') x
ORDER BY Exact, Since DESC
LIMIT 1;
-- when: trim(@PatientClass) IN ('1', '4') AND trim(@Mode) <> '2'
SELECT IDNum, HospNum, LastName, FirstName, MiddleName, Room
FROM (SELECT o.IdNum AS IDNum, o.HospNum, m.LastName, coalesce(m.FirstName, '') AS FirstName,
             coalesce(m.MiddleName, '') AS MiddleName, 'OPD' AS Room
      FROM PATIENT_DATA..tbMaster m
      JOIN PATIENT_DATA..tbOutPatient o ON o.HospNum = m.HospNum AND o.DcrDate IS NULL
      WHERE trim(@PatientClass) = '4' AND coalesce(o.OPDStatus, '') <> 'R'
        AND m.LastName >= replace(trim(@Key), '`', '''')
        AND m.LastName < replace(trim(@Key), '`', '''') || char(1114111)
      UNION ALL
      SELECT 'CASH', m.HospNum, m.LastName, coalesce(m.FirstName, ''), coalesce(m.MiddleName, ''), ''
      FROM PATIENT_DATA..tbMaster m
      WHERE m.LastName >= replace(trim(@Key), '`', '''')
        AND m.LastName < replace(trim(@Key), '`', '''') || char(1114111)
        AND upper(substr(m.HospNum, 1, 1)) = 'T') x
ORDER BY LastName, FirstName, MiddleName, IDNum
LIMIT 200;
-- when: trim(@PatientClass) NOT IN ('1', '3', '4')
SELECT '' AS IDNum, '' AS HospNum, '' AS LastName, '' AS FirstName, '' AS MiddleName, '' AS ZipCode,
       '' AS RoomClassID
WHERE 1 = 0;
