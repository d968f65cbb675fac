-- The result inquiry finds patients by the admission number of their results.
CREATE INDEX RADIOLOGY..ixResultIDNum ON RADIOLOGY..tbMRIResult(IDNum);

-- The verification list reads only the results still waiting for verification,
-- few among all the results ever stored.
CREATE INDEX RADIOLOGY..ixResultUnverified ON RADIOLOGY..tbMRIResult(HospNum)
    WHERE VerifyByID IS NULL OR VerifyByID = '';
