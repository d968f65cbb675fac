-- PATIENT_DATA..spGlobal_ListWalkIn
-- The walk-in patients (hospital numbers beginning with T) whose last name
-- (or, searched by position 1, hospital number) begins with the text, any
-- letter case; a backquote counts as an apostrophe; '' lists all. By name.
-- @SearchBy: 0 last name, 1 hospital number
-- @Search: the start of the last name or hospital number
-- returns: HospNum, LastName, FirstName, MiddleName
-- when: trim(@SearchBy) = '1'
SELECT HospNum, LastName, coalesce(FirstName, '') AS FirstName, coalesce(MiddleName, '') AS MiddleName
FROM PATIENT_DATA..tbMaster
WHERE HospNum >= 'T' AND HospNum < 'U'
  AND HospNum >= trim(@Search) AND HospNum < trim(@Search) || char(1114111)
ORDER BY HospNum;
-- when: trim(@SearchBy) <> '1'
SELECT HospNum, LastName, coalesce(FirstName, '') AS FirstName, coalesce(MiddleName, '') AS MiddleName
FROM PATIENT_DATA..tbMaster
WHERE LastName >= replace(trim(@Search), '`', '''')
  AND LastName < replace(trim(@Search), '`', '''') || char(1114111)
  AND upper(substr(HospNum, 1, 1)) = 'T'
ORDER BY LastName, FirstName, MiddleName, HospNum;
