-- RADIOLOGY..spMRI_SaveRetrieve2
-- Stores the changes made to a stored result on the retrieval screen, verified
-- or not (a verified result is opened for change only after the edit-rights
-- check): radiologist, referring physician, texts, co-radiologist and result
-- date. Its verification, transcriber and film folder stay as they are. A
-- request without a stored result, or a cancelled one, is refused: results are
-- first stored from result entry.
-- @RequestNum: request number
-- @RadCode: radiologist
-- @DoctorID: referring physician
-- @Interpretation: the result text (apostrophes as backquotes)
-- @Remarks: remarks (apostrophes as backquotes)
-- @CoRadiologistID: co-radiologist
-- @ResultDate: result date, mm/dd/yyyy (one that is empty or no date keeps the stored date)
-- returns: nothing
SELECT raise_error('Request ' || @RequestNum || ' has no stored result to change. Store it from Result Entry first.')
WHERE NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIResult WHERE RequestNum = @RequestNum);
SELECT raise_error('Request ' || @RequestNum || ' has been cancelled; its result cannot be changed.')
WHERE EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = @RequestNum AND Status = 'R');
UPDATE RADIOLOGY..tbMRIResult
SET RadCode = @RadCode, DoctorID = @DoctorID, Interpretation = @Interpretation, Remarks = @Remarks,
    CoRadiologistID = @CoRadiologistID, ResultDate = coalesce(parse_date(@ResultDate), ResultDate)
WHERE RequestNum = @RequestNum;
