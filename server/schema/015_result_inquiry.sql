-- The result inquiry finds patients by the admission number of their results.
CREATE INDEX RADIOLOGY..ixResultIDNum ON RADIOLOGY..tbMRIResult(IDNum);
