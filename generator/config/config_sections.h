// The configuration sections read after the screens: pick lists, context help, macros and the
// report template sections.
#pragma once

class CContract;
struct ConfigLoader;

// Fills a saved string list of the contract from each list section the screens named.
void LoadListSections(ConfigLoader& loader, CContract& contract);

// Appends the [Context Help] texts to the help of the columns of that name in both layers.
void LoadContextHelp(ConfigLoader& loader, CContract& contract);

// Hands the [Macros] section, when there is one, to the script engine.
void LoadMacros(ConfigLoader& loader);

// Makes every section that no loader step used a template section of the contract, from the
// SubmitCfg, ScreenCfg, ReportCfg and main files in that order, each file once; the first
// definition of a name stays, a later one draws a warning.
void LoadTemplateSections(ConfigLoader& loader, CContract& contract);
