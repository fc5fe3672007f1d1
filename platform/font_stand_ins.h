#pragma once
// Qt finds a face for a family that has no face of its own only after a fallback search that sorts
// every installed font, once for Latin and once for Cyrillic text. Two such families are met at
// every start: "Times New Roman", which the window descriptions name and which most Linux desktops
// draw with the metric-compatible "Liberation Serif", and Qt's generic "Sans Serif", the default
// font of desktops without a font setting of their own. Registering each as another name of the
// face it ends up with lets Qt find that face at once: what is drawn, the text widths and the
// families the fonts report stay exactly as they were.
//
// The registration is a function of Qt's private platform font database, which the program looks
// up by its name when it runs instead of linking to it, so that the Debian package does not depend
// on the exact Qt release it was built with. The public ways draw the same faces but spare no
// fallback search: QFont::insertSubstitution, and a fontconfig alias loaded with
// FcConfigParseAndLoadFromMemory (fontconfig has that alias already). On Qt 6.4 the registration
// made the first text 0.4 ms faster with 147 installed faces and 1.6 ms with 1029 (of a start of
// about 18 ms to the first frame); the substitution made it slower than nothing at all.
//
// Call once, after the QApplication is made and before the first window. A family that is
// installed, or whose stand-in is missing, is left to Qt.
void RegisterFontStandIns();

// The linker's name of QPlatformFontDatabase::registerAliasToFontFamily(const QString &, const
// QString &), Qt's static member function that registers the stand-in.
inline constexpr char StandInRegistrationSymbol[] =
    "_ZN21QPlatformFontDatabase25registerAliasToFontFamilyERK7QStringS2_";
