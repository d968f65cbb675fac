-- RADIOLOGY..spGlobal_RegisteredOPD
-- Out-patient registrations with their patient and account, for the
-- registered out-patient search. Current registrations are those without a
-- discharge date; revoked ones are listed too, so the screens can say why they
-- refuse them. By surname: the surnames that begin with the text (a backquote
-- counts as an apostrophe). By admission number: the registration of exactly
-- that number when there is one, else those whose number begins with it.
-- At most 200 rows, the list's first five columns first.
-- @Current: '1' current registrations only, '0' all
-- @SearchType: '0' surname, '1' admission number
-- @Search: the text typed ('' lists all)
-- returns: IDNum, LastName, FirstName, MiddleName, AdmDate, HospNum, AccountNum, Company, DcrDate, BillingDate, CivilStatus, Sex, BirthDate, Age, HouseStreet, Barangay, Town, Province
-- when: @SearchType = '1'
SELECT o.IdNum AS IDNum, m.LastName, isnull(m.FirstName, '') AS FirstName, isnull(m.MiddleName, '') AS MiddleName,
       o.AdmDate, o.HospNum, coalesce(o.AccountNum, m.AccountNum, '') AS AccountNum, isnull(c.Company, '') AS Company,
       o.DcrDate, o.BillingDate, isnull(m.CivilStatus, '') AS CivilStatus,
       isnull(m.Sex, '') AS Sex, m.BirthDate, coalesce(nullif(m.Age, ''), CAST(age_years(m.BirthDate) AS TEXT), '') AS Age,
       isnull(m.HouseStreet, '') AS HouseStreet, isnull(m.Barangay, '') AS Barangay,
       isnull(a.Town, '') AS Town, isnull(a.Province, '') AS Province
FROM PATIENT_DATA..tbOutPatient o
JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum
LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode
LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = coalesce(o.AccountNum, m.AccountNum)
WHERE (@Current <> '1' OR o.DcrDate IS NULL)
  AND o.IdNum >= trim(@Search) AND o.IdNum < trim(@Search) || char(1114111)
  AND (o.IdNum = trim(@Search)
       OR NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient x
                      WHERE x.IdNum = trim(@Search) AND (@Current <> '1' OR x.DcrDate IS NULL)))
ORDER BY o.IdNum
LIMIT 200;
-- when: @SearchType <> '1'
SELECT o.IdNum AS IDNum, m.LastName, isnull(m.FirstName, '') AS FirstName, isnull(m.MiddleName, '') AS MiddleName,
       o.AdmDate, o.HospNum, coalesce(o.AccountNum, m.AccountNum, '') AS AccountNum, isnull(c.Company, '') AS Company,
       o.DcrDate, o.BillingDate, isnull(m.CivilStatus, '') AS CivilStatus,
       isnull(m.Sex, '') AS Sex, m.BirthDate, coalesce(nullif(m.Age, ''), CAST(age_years(m.BirthDate) AS TEXT), '') AS Age,
       isnull(m.HouseStreet, '') AS HouseStreet, isnull(m.Barangay, '') AS Barangay,
       isnull(a.Town, '') AS Town, isnull(a.Province, '') AS Province
FROM PATIENT_DATA..tbMaster m
JOIN PATIENT_DATA..tbOutPatient o ON o.HospNum = m.HospNum
LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode
LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = coalesce(o.AccountNum, m.AccountNum)
WHERE (@Current <> '1' OR o.DcrDate IS NULL)
  AND m.LastName >= replace(trim(@Search), '`', '''')
  AND m.LastName < replace(trim(@Search), '`', '''') || char(1114111)
ORDER BY m.LastName, m.FirstName, m.MiddleName, o.AdmDate DESC
LIMIT 200;
