-- PATIENT_DATA..spGlobal_UpdateWalkIn
-- Corrects a walk-in patient's master data. An empty birth date stores none
-- (the age then stands alone); an empty age stores none. Refused: a hospital
-- number that is not a walk-in's on file (registered patients are kept by
-- admitting), an empty last name, a birth date that is no date, and an
-- address code that is not on file.
-- @HospNum: the walk-in's hospital number
-- @LastName: last name
-- @FirstName: first name
-- @MiddleName: middle name
-- @BirthDate: birth date, mm/dd/yyyy, or empty
-- @Age: age as typed
-- @Sex: M or F
-- @CivilStatus: 0 child, 1 single, 2 married, 3 widow/er, 4 separated, 5 divorced
-- @HouseStreet: house number and street
-- @Barangay: barangay
-- @ZipCode: address code
-- returns: nothing
-- when: NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbMaster WHERE HospNum = trim(@HospNum) AND upper(substr(HospNum, 1, 1)) = 'T')
SELECT raise_error(CASE WHEN trim(@HospNum) = '' THEN 'No walk-in patient is loaded.'
                        ELSE 'Hospital number ' || trim(@HospNum) || ' is not a walk-in patient''s.' END);
-- when: trim(@LastName) = ''
SELECT raise_error('The last name of walk-in ' || trim(@HospNum) || ' cannot be empty.');
-- when: trim(@BirthDate) <> '' AND parse_date(@BirthDate) IS NULL
SELECT raise_error('The birth date "' || @BirthDate || '" is not a date.');
-- when: trim(@ZipCode) <> '' AND NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoAddress WHERE ZipCode = trim(@ZipCode))
SELECT raise_error('Address code ' || trim(@ZipCode) || ' is not on file.');
UPDATE PATIENT_DATA..tbMaster
SET LastName = trim(@LastName), FirstName = trim(@FirstName), MiddleName = trim(@MiddleName),
    BirthDate = CASE WHEN trim(@BirthDate) = '' THEN NULL ELSE parse_date(@BirthDate) END,
    Age = nullif(trim(@Age), ''), Sex = upper(trim(@Sex)), CivilStatus = nullif(trim(@CivilStatus), ''),
    HouseStreet = trim(@HouseStreet), Barangay = trim(@Barangay), ZipCode = nullif(trim(@ZipCode), '')
WHERE HospNum = trim(@HospNum);
