-- RADIOLOGY..sp_GetInterpretationOnly
-- The stored result text of one request, as stored (apostrophes as backquotes).
-- Only MRI results are kept on this server: another modality finds no row.
-- @Modality: the modality of the result ('MRI')
-- @RequestNum: request number
-- returns: Interpretation (no row when no result is stored)
SELECT isnull(Interpretation, '') AS Interpretation
FROM RADIOLOGY..tbMRIResult
WHERE RequestNum = trim(@RequestNum) AND upper(trim(@Modality)) IN ('MRI', 'MI');
