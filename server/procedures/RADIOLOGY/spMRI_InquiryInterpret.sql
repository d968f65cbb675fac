-- RADIOLOGY..spMRI_InquiryInterpret
-- The texts of a stored result for result retrieval, as stored (apostrophes
-- as backquotes).
-- @RequestNum: request number
-- returns: Interpretation, Remarks (no row when no result is stored)
SELECT isnull(Interpretation, '') AS Interpretation, isnull(Remarks, '') AS Remarks
FROM RADIOLOGY..tbMRIResult
WHERE RequestNum = trim(@RequestNum);
