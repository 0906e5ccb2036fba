#pragma once

class QDomElement;

// Makes a design inert: drops its report script, turns field expressions ("=...") into plain
// unbound objects and removes objects of kinds other than label, field, text, image, check box
// and line (plug-in objects may load pages or run code). Returns how many things were removed.
int StripDesignCode(QDomElement& content);
