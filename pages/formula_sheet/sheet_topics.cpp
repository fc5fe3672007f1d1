/*
 * Turns a sheet number into its title and into two spoken names that differ only in their leading
 * words. Both names come from one helper, which looks the title up and leaves it out when there is
 * none.
 */
#include "pages/formula_sheet/sheet_topics.h"

#include <array>

QString SheetTopic(std::int32_t number)
{
    static const std::array<const char *, 15> topics = {
        "Формулы сокращённого умножения",
        "Степени и корни",
        "Логарифмы",
        "Прогрессии",
        "Тригонометрия: основные формулы",
        "Формулы сложения",
        "Значения тригонометрических функций",
        "Тригонометрические уравнения",
        "Квадратные уравнения и неравенства",
        "Треугольник",
        "Четырёхугольники и круг",
        "Многогранники и тела вращения",
        "Векторы и координаты",
        "Производная",
        "Первообразная и интеграл",
    };
    // Sheets count from 1 and the array from 0: 5 reads topics[4], while 0 and 16 end here.
    if (number < 1 || number > std::int32_t(topics.size()))
        return {};
    return QString::fromUtf8(topics[std::size_t(number - 1)]);
}

namespace {

QString named(const char *what, std::int32_t number)
{
    const QString topic = SheetTopic(number);
    const QString name = QString::fromUtf8(what) + QString::number(number);
    // Without a topic the dash goes too, so 16 gives "лист 16".
    return topic.isEmpty() ? name : name + QStringLiteral(" — ") + topic;
}

}  // namespace

QString SheetPictureName(std::int32_t number)
{
    return named("лист формул ", number);
}

QString SheetButtonName(std::int32_t number)
{
    return named("лист ", number);
}
