-- RADIOLOGY..spMRI_CheckShownResult
-- Sent just before a result is verified from the verification list, in the
-- same transaction: the verifier signs the text the screen showed, so the
-- stored text must still be that text (its md5 digest, which the screen took
-- of what it read), and nobody may have verified it meanwhile. Refused with a
-- message saying which, so the screen can be opened again to read what is stored.
-- @RequestNum: request number
-- @Digest: md5 of the result text as the screen read it (sp_GetInterpretationOnly)
-- returns: nothing
SELECT raise_error('There is no stored result of request ' || trim(@RequestNum) || ' to verify.')
WHERE NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIResult WHERE RequestNum = trim(@RequestNum));
SELECT raise_error('The result of request ' || trim(@RequestNum) || ' was verified meanwhile by '
                   || VerifyByID || ' on ' || coalesce(tsql_convert('varchar(20)', VerifyDate, 100), '?') || '.')
FROM RADIOLOGY..tbMRIResult
WHERE RequestNum = trim(@RequestNum) AND isnull(VerifyByID, '') <> '';
SELECT raise_error('The result of request ' || trim(@RequestNum)
                   || ' was changed at another workstation after it was opened here: open it again and read it before verifying.')
FROM RADIOLOGY..tbMRIResult
WHERE RequestNum = trim(@RequestNum) AND md5(isnull(Interpretation, '')) <> @Digest;
