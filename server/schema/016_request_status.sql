-- The request status board searches on every keystroke over a span of days.
-- The span's examination lines are read from the first index (MRI lines
-- only), which also holds the numbers the text is compared with; each line's
-- patient is read from the second, which holds all the board shows of a
-- patient, beginning with the last name the text is compared with. Neither
-- table's rows are read for lines that do not match.
CREATE INDEX RADIOLOGY..ixRequestExamDate ON RADIOLOGY..tbMRIRequest(TransDate, HospNum, IDNum) WHERE RevenueID = 'MI';
CREATE INDEX PATIENT_DATA..ixMasterStatus ON PATIENT_DATA..tbMaster(HospNum, LastName, FirstName, MiddleName, BirthDate, Age, Sex);
