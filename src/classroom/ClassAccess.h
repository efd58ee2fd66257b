#pragma once

#include <QString>

namespace students {
class StudentList;
}

namespace classroom {

// The object name of "Класс..." in the file menu, for the features whose items go beside it.
inline const QString OpenClassAction = QStringLiteral("NClass");

// The class window shows every pupil's results, so it is the teacher's, as creating and deleting
// pupils is: once the pupil list has a teacher, only a teacher opens it; while it has none, anyone.
bool mayOpenClass(const students::StudentList &pupils, const QString &currentPupil);

} // namespace classroom
