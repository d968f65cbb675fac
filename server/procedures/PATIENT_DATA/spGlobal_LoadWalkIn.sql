-- PATIENT_DATA..spGlobal_LoadWalkIn
-- A walk-in patient's master data for correction. Address3 is the town and
-- province of the address code. No row for a hospital number that is not a
-- walk-in's.
-- @HospNum: the walk-in's hospital number
-- returns: HospNum, LastName, FirstName, MiddleName, BirthDate (NULL when unknown), Age, Sex, CivilStatusId (code 0 to 5, or empty), Address1 (house and street), Address2 (barangay), ZipCode, Address3
SELECT m.HospNum, m.LastName, coalesce(m.FirstName, '') AS FirstName, coalesce(m.MiddleName, '') AS MiddleName,
       m.BirthDate, coalesce(m.Age, '') AS Age, coalesce(m.Sex, '') AS Sex, coalesce(m.CivilStatus, '') AS CivilStatusId,
       coalesce(m.HouseStreet, '') AS Address1, coalesce(m.Barangay, '') AS Address2, coalesce(m.ZipCode, '') AS ZipCode,
       CASE WHEN a.ZipCode IS NULL THEN ''
            WHEN coalesce(a.Province, '') = '' THEN a.Town
            ELSE a.Town || ', ' || a.Province END AS Address3
FROM PATIENT_DATA..tbMaster m
LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode
WHERE m.HospNum = trim(@HospNum) AND upper(substr(m.HospNum, 1, 1)) = 'T';
