-- A template whose description holds an apostrophe; its code leaves MI0007
-- free for the next new template.
INSERT INTO RADIOLOGY..tbMRIInterpretation (Code, RevenueID, Description, SectionID, Interpretation) VALUES
 ('MI0008', 'MI', 'BELL''S PALSY', 'NR', 'There is asymmetric enhancement of the labyrinthine and tympanic segments of the right facial nerve. No mass along the course of the nerve. The internal auditory canals and cerebellopontine angles are unremarkable.' || char(10) || char(10) || 'IMPRESSION:' || char(10) || 'Findings consistent with a right Bell`s palsy.');
