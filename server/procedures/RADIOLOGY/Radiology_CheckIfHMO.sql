-- RADIOLOGY..Radiology_CheckIfHMO
-- Whether an out-patient registration is paid by an HMO: one row, the
-- account, when the registration's account (or, without one, the patient's
-- own) is an HMO; no row otherwise. HMO members are charged rate B.
-- @IDNum: OPD number
-- returns: IdNum, HospNum, AccountNum, Company (no row when the account is no HMO)
SELECT o.IdNum, o.HospNum, c.AccountNum, c.Company
FROM PATIENT_DATA..tbOutPatient o
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum
JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = coalesce(nullif(o.AccountNum, ''), m.AccountNum)
WHERE o.IdNum = trim(@IDNum) AND c.IsHMO = 1;
