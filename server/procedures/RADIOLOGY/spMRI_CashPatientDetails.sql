-- RADIOLOGY..spMRI_CashPatientDetails
-- The patient of a paid receipt, as the cash request entry shows them: the
-- master data and the receipt's room, OPD number and requesting doctor.
-- CivilStatus and CivilStatusId both carry the civil status code (0 child,
-- 1 single, 2 married, 3 widow/er, 4 separated, 5 divorced): the screen reads
-- one for walk-ins and the other for registered patients. Age is the one
-- kept for the patient, else the one the birth date gives.
-- @HospNum: hospital number
-- @ORNumber: the OR number
-- returns: FirstName, LastName, MiddleName, HospNum, Room, OpdNo, CivilStatus, CivilStatusId, BirthDate, Age, Sex, Requestdocid, Doctorname (no row when the receipt is not that patient's)
SELECT coalesce(m.FirstName, '') AS FirstName, m.LastName, coalesce(m.MiddleName, '') AS MiddleName, m.HospNum,
       coalesce(r.RoomID, '') AS Room, coalesce(r.IDNum, '') AS OpdNo,
       coalesce(m.CivilStatus, '') AS CivilStatus, coalesce(m.CivilStatus, '') AS CivilStatusId,
       m.BirthDate, coalesce(nullif(trim(m.Age), ''), CAST(age_years(m.BirthDate) AS TEXT), '') AS Age,
       coalesce(m.Sex, '') AS Sex,
       coalesce(r.RequestDocID, '') AS Requestdocid, coalesce(r.DoctorName, '') AS Doctorname
FROM BILLING..tbCashReceipt r
JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum
WHERE r.ORNumber = trim(@ORNumber) AND r.HospNum = trim(@HospNum);
