/*
 * Decides who may open the class window, from the pupil list and the current pupil's name.
 */
#include "classroom/ClassAccess.h"

#include "students/StudentList.h"

namespace classroom {

bool mayOpenClass(const students::StudentList &pupils, const QString &currentPupil)
{
    if (!pupils.hasTeacher())
        return true;
    return students::isTeacher(currentPupil);
}

} // namespace classroom
