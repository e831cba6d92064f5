#pragma once

// The months of the month window's tests: a file with September and November 2010 and February 2011,
// in a current year of 2011, for the scope of a test.

#include "Def.h"
#include "DefGlobal.h"

#include <utility>

class TMoisFactices
{
public:
    TMoisFactices() : FAnnee(AnneeCourante)
    {
        AnneeCourante = 2011;
        Infos = StructInfos();
        for (const auto& [mois, annee] : {std::pair{8, "2010"}, std::pair{10, "2010"}, std::pair{1, "2011"}}) {
            StructVornelle m;
            m.MoisSaisie = SmallInt(mois);
            m.AnneeSaisie = QString::fromLatin1(annee);
            Infos.TabVornelle.append(m);
        }
    }
    ~TMoisFactices() { AnneeCourante = FAnnee; }
    TMoisFactices(const TMoisFactices&) = delete;
    TMoisFactices& operator=(const TMoisFactices&) = delete;

private:
    quint16 FAnnee;
};
