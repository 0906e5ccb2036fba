#pragma once

class QDomElement;

// KReport 3.2's text object lays out several lines erratically (all lines in one line-high box,
// stray word breaks), so the rendered copy of a design draws each text object as a fixed field
// as many lines high as its text has lines; the objects below it in its section move down and
// the section grows by as much. The loaded design keeps its text objects.
void layoutTextObjects(QDomElement& content);
